#pragma once

#include <memory>

#include "platform/ui/toolkit.h"

namespace kel::ui::win32 {

// The window layer on the Win32 API: standard window classes, GDI, SetTimer, the dialog
// manager's keyboard handling and the standard message box. The header shows no Windows
// header, so that what includes it stays free of the system's macros.
//
// One per GUI thread; all its windows and calls belong to that thread.
class Win32Toolkit final : public Toolkit {
 public:
  Win32Toolkit();
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  std::unique_ptr<WindowPeer> realise(Form& form, EventDispatcher& events) override;
  int run(WindowPeer& mainWindow) override;
  void quit(int exitCode) override;
  // The box is the system's MessageBox, shown from a message posted to the toolkit's hidden
  // window: it comes once the handler has returned, and since it disables no window, clicks and
  // ticks go on being handled by its own message loop while it is open. As it is made it is
  // moved beside the window it belongs to, which becomes its owner.
  void showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                 std::string_view text) override;
  void setErrorText(ErrorBoxId id, std::string_view text) override;
  void setErrorBoxListener(ErrorBoxListener* listener) noexcept override;
  void showFatalError(std::string_view title, std::string_view text) override;
  // The system's save dialog (see runSaveDialog), shown from a message posted to the hidden
  // window, so that it comes once the handler has returned; it disables no window, and the loop
  // it runs meanwhile goes on handling every window of the program, keys included. `chosen`
  // then runs from there. A dialog the system cannot show says so in an error box of its own.
  // The dialog has no owner, since an owner would be disabled while it is open.
  void askSavePath(WindowPeer* window, std::string_view title, std::string_view suggestedName,
                   std::function<void(std::string)> chosen) override;
  // The same for either dialog, with the question's folder and filter.
  void askFile(WindowPeer* window, FileAction action, const FileQuestion& question,
               std::function<void(std::string)> chosen) override;
  // The system's message box, owned by the window that asks (which it keeps from input
  // meanwhile): Yes, No and Cancel for three answers, OK and Cancel for two.
  void ask(WindowPeer* window, std::string_view title, std::string_view text,
           std::vector<std::string> answers, std::function<void(std::size_t)> answered) override;
  view::Size measureText(const Font& font, std::string_view utf8) const override;
  // Each monitor's work area.
  std::vector<view::Rect> screenAreas() const override;
  void copyText(std::string_view utf8) override;
  // String values under HKEY_CURRENT_USER\Software\Kelmora.
  std::optional<std::string> setting(std::string_view key) const override;
  void saveSetting(std::string_view key, std::string_view value) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kel::ui::win32
