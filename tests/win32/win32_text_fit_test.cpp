// The editor and the panel in each language as the system's own fonts measure them (GDI; Wine's
// fonts under Wine), not the headless layer's even widths: every caption, label and tooltip fits
// its place, opened beside the main window and at the least size each takes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "editor/editor_window.h"
#include "panel/panel_windows.h"
#include "platform/com/win32/container/ole_session.h"
#include "platform/text/language.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/support/text_fit.h"
#include "tests/win32/forgotten_panel_place.h"

namespace {

// The main window with the simulated brick, made in `language`, its editor and its panel
// offered as the program offers them.
class WindowsInALanguage {
 public:
  explicit WindowsInALanguage(const char* language) : scope_(language) {
    // No zoom kept from another test: the windows at their own sizes.
    toolkit.saveSetting("Editor/Zoom", "100");
    kel::sim::registerSimulatedBrick(registry);
    form = std::make_unique<kel::app::TForm1>(application, registry);
    editors = std::make_unique<kel::editor::EditorWindow>(application, form->Spirit1);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
  }
  ~WindowsInALanguage() {
    editors.reset();
    form.reset();
  }
  WindowsInALanguage(const WindowsInALanguage&) = delete;
  WindowsInALanguage& operator=(const WindowsInALanguage&) = delete;

  kel::ui::Form* editor() {
    editors->open(form.get());
    return editors->form();
  }
  kel::ui::Form* panel() {
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    kel::com::ComPtr<kel::view::ViewObject> view;
    if (control.query(access) != kel::com::hr::ok || control.query(view) != kel::com::hr::ok)
      return nullptr;
    view->open();
    return panels.panel(access->runtime());
  }

 private:
  kel::test::ForgottenPanelPlace noPlace_;  // first: forgotten again after the windows close
  kel::text::LanguageScope scope_;

 public:
  kel::com::win32::OleSession ole;
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry registry;
  kel::panel::PanelWindows panels{application};
  std::unique_ptr<kel::app::TForm1> form;
  std::unique_ptr<kel::editor::EditorWindow> editors;
};

// As opened, then at the least size the window takes.
void expectEveryTextFits(kel::ui::Form& opened, const kel::ui::Toolkit& toolkit) {
  kel::ui::WindowPeer* window = opened.window();
  ASSERT_NE(window, nullptr);
  const kel::view::Rect frame = window->frame();
  const kel::view::Size least = window->outerSize(opened.minimumSize());
  for (const kel::view::Rect place :
       {frame, kel::view::Rect{frame.left, frame.top, least.width, least.height}}) {
    SCOPED_TRACE(std::to_string(place.width) + " x " + std::to_string(place.height));
    window->setFrame(place);
    const auto tooLong = kel::testing::textsTooLong(opened, toolkit);
    EXPECT_TRUE(tooLong.empty()) << kel::testing::describe(tooLong);
  }
}

class Win32TextFit : public testing::TestWithParam<const char*> {};

TEST_P(Win32TextFit, EveryTextOfTheEditorFitsItsPlace) {
  WindowsInALanguage windows(GetParam());
  kel::ui::Form* editor = windows.editor();
  ASSERT_NE(editor, nullptr);
  expectEveryTextFits(*editor, windows.toolkit);
}

TEST_P(Win32TextFit, EveryTextOfThePanelFitsItsPlace) {
  WindowsInALanguage windows(GetParam());
  kel::ui::Form* panel = windows.panel();
  ASSERT_NE(panel, nullptr);
  expectEveryTextFits(*panel, windows.toolkit);
}

// Opened beside the main window on its screen, in the user's language, the panel covers none of
// the main window's push buttons (the Timer buttons lie next to the brick's face).
TEST_P(Win32TextFit, ThePanelOpensClearOfTheMainWindowsButtons) {
  WindowsInALanguage windows(GetParam());
  kel::ui::Form* panel = windows.panel();
  ASSERT_NE(panel, nullptr);
  const auto* shown = dynamic_cast<kel::ui::win32::Win32FormWindow*>(panel->window());
  const auto* main = dynamic_cast<kel::ui::win32::Win32FormWindow*>(windows.form->window());
  ASSERT_TRUE(shown && main);
  RECT frame{};
  GetWindowRect(shown->handle(), &frame);
  int buttons = 0;
  for (HWND button = FindWindowExW(main->handle(), nullptr, L"Button", nullptr); button;
       button = FindWindowExW(main->handle(), button, L"Button", nullptr)) {
    if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) > BS_DEFPUSHBUTTON) continue;
    RECT r{};
    RECT both{};
    GetWindowRect(button, &r);
    EXPECT_FALSE(IntersectRect(&both, &r, &frame))
        << "button at " << r.left << ".." << r.right << " covered by the panel at " << frame.left
        << ".." << frame.right;
    ++buttons;
  }
  EXPECT_GT(buttons, 0) << "the main window's push buttons were looked at";
}

INSTANTIATE_TEST_SUITE_P(Languages, Win32TextFit, testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
