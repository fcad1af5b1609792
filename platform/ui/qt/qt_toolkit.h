#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/ui/qt/icon_pixels.h"
#include "platform/ui/toolkit.h"

namespace kel::ui::qt {

// The window layer on Qt 6 Widgets. The header shows no Qt, so that the program's entry point
// stays free of it.
class QtToolkit final : public Toolkit {
 public:
  // Makes the program's QApplication from its arguments; `argc` must outlive the toolkit. Without
  // a display it ends the program (see startApplication), naming it `programName`.
  // `desktopId` names the program's desktop entry (without ".desktop"): desktops tie the window
  // to its menu entry, and so to its installed icon, by it. `icon` is the windows' own icon, in
  // each of its sizes (see windowIcon).
  QtToolkit(int& argc, char** argv, std::string_view programName, std::string_view desktopId = {},
            std::span<const IconPixels> icon = {});
  // Works with the QApplication that already exists, as tests make their own.
  QtToolkit();
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  std::unique_ptr<WindowPeer> realise(Form& form, EventDispatcher& events) override;
  int run(WindowPeer& mainWindow) override;
  void quit(int exitCode) override;
  // The box is a QMessageBox whose parent is the window it belongs to (without one, the toolkit
  // owns it), moved beside that window on its screen once it is shown.
  void showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                 std::string_view text) override;
  void setErrorText(ErrorBoxId id, std::string_view text) override;
  void setErrorBoxListener(ErrorBoxListener* listener) noexcept override;
  void showFatalError(std::string_view title, std::string_view text) override;
  view::Size measureText(const Font& font, std::string_view utf8) const override;
  // Each screen's available geometry.
  std::vector<view::Rect> screenAreas() const override;
  // Qt's own file dialog, a child of `window`.
  void askSavePath(WindowPeer* window, std::string_view title, std::string_view suggestedName,
                   std::function<void(std::string)> chosen) override;
  void copyText(std::string_view utf8) override;
  // Qt's settings of the user, under the program's name (on Linux ~/.config/Kelmora/).
  std::optional<std::string> setting(std::string_view key) const override;
  void saveSetting(std::string_view key, std::string_view value) override;
  // Qt's own file dialog (object name "FileDialog") and a QMessageBox (object name "Question"),
  // both window-modal to the window that asks and opened, not exec'd.
  void askFile(WindowPeer* window, FileAction action, const FileQuestion& question,
               std::function<void(std::string)> chosen) override;
  void ask(WindowPeer* window, std::string_view title, std::string_view text,
           std::vector<std::string> answers, std::function<void(std::size_t)> answered) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kel::ui::qt
