#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <oleacc.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "editor/editor_window.h"
#include "editor/examples.h"
#include "engine/listing.h"
#include "platform/com/win32/container/ole_session.h"
#include "platform/com/win32/native/native_ptr.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "platform/win32/wide_text.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/editor/editor_tab_chain.h"
#include "tests/support/scratch_folder.h"
#include "tests/win32/loop_script.h"

// The program editor on the Win32 layer beside Form1 with the simulated brick, offered as the
// Windows entry point offers it, driven through the running message loop.
namespace {

using kel::test::LoopScript;
using kel::test::windowText;
using kel::ui::win32::Win32FormWindow;

const std::string kTitleEnd = " \xE2\x80\x93 Program editor";  // after the file's name

class EditorWin32 : public testing::Test {
 protected:
  EditorWin32() {
    // No files of before, no zoom: each test meets the editor as a new user does.
    toolkit.saveSetting(kel::editor::RecentFiles::kSetting, "");
    toolkit.saveSetting("Editor/Zoom", "100");
    kel::sim::registerSimulatedBrick(registry);
    form = std::make_unique<kel::app::TForm1>(application, registry);
    editors = std::make_unique<kel::editor::EditorWindow>(application, form->Spirit1);
    kel::app::offerEditor(*form, *editors);
    form->create();
    form->show();
    main = dynamic_cast<Win32FormWindow*>(form->window());
  }
  ~EditorWin32() override {
    editors.reset();
    form.reset();
  }

  // Null until the editor has been opened, so steps can use it as their waiting condition.
  Win32FormWindow* editor() const {
    kel::editor::EditorForm* opened = editors->form();
    return opened ? dynamic_cast<Win32FormWindow*>(opened->window()) : nullptr;
  }
  HWND part(const char* name) const {
    Win32FormWindow* window = editor();
    return window ? window->child(name) : nullptr;
  }
  // Ctrl+E on the main window, as the keyboard sends it to the loop.
  void pressCtrlE() const {
    // A posted key message does not change the thread's key state, so Ctrl is set there by hand;
    // 0x80 is the bit for a key held down. The key goes to a focused button, which shows that the
    // shortcut works from a child control and not just from the form itself.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SetFocus(main->child("Button2"));
    PostMessageW(main->child("Button2"), WM_KEYDOWN, 'E', 0);
  }
  // Undoes pressCtrlE. Left set, Ctrl would seem held during the keys that later steps post.
  static void releaseKeys() {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  static void key(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    // A key release carries a repeat count of 1 and the two top bits, for a key that was down and
    // is now going up.
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }
  // Posted and not sent: a sent click would return only after a dialog that it opens has closed,
  // and the step would hang in it.
  static void click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }
  // The reference is used after the local interface pointer has gone, which rests on the form
  // keeping the control alive.
  kel::sim::Brick& brick() {
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), kel::com::hr::ok);
    return access->runtime().brick();
  }
  // The listing of task 0 of program 3 as the brick holds it; empty before a download.
  std::string listing() {
    const auto code = brick().taskCode(3, 0);
    return code ? kel::sim::listingText(code->listing) : std::string();
  }
  std::vector<std::string> listItems(HWND list) const {
    std::vector<std::string> items;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXTLEN leaves out the terminator, but LB_GETTEXT writes it. It lands in the
      // string's own terminating slot, so the size needs no extra character.
      std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      items.push_back(kel::narrow(item));
    }
    return items;
  }
  // How many calls the brick received so far, and the newest one's name.
  std::size_t brickCalls() {
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), kel::com::hr::ok);
    // Tests compare this number before and after an action, so that calls made earlier do not
    // matter.
    return access->runtime().trace().recorded();
  }
  std::string newestBrickCall() {
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), kel::com::hr::ok);
    const auto& trace = access->runtime().trace();
    return trace.size() > 0 ? trace[0].operation() : std::string();
  }
  // Returns the exit code of the loop. A script that did not get to its end is reported with the
  // name of the step it stopped at.
  int runUntilDone(LoopScript& script) {
    const int code = form->run();
    EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
    return code;
  }
  // Ends the run, the editor's changes let go unasked.
  void closeAll() {
    // Without its close query the form does not ask about unsaved text, so the loop ends even when
    // a test leaves the editor changed. A question here would wait for an answer that no step
    // gives.
    form->setCloseQuery({});
    PostMessageW(main->handle(), WM_CLOSE, 0, 0);
  }

  // The order of these members matters: each is built from ones above it and destroyed before
  // them. The OLE session comes first, so that it is still open while the form and its control go.
  kel::com::win32::OleSession ole;
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry registry;
  std::unique_ptr<kel::app::TForm1> form;
  std::unique_ptr<kel::editor::EditorWindow> editors;
  Win32FormWindow* main = nullptr;
};

// Replaces the whole text as a person's typing does (a program's WM_SETTEXT is no change to a
// multi-line edit control, which then tells its parent nothing).
void typeOver(HWND edit, const wchar_t* text) {
  // From 0 to -1 selects everything. Both messages are sent, so the edit control has the new text
  // when this returns.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// Reads the value or the name that a screen reader would get. A missing accessible object gives a
// text in brackets, which then shows in the failed comparison; an object without the asked
// property gives an empty string.
std::wstring accessibleText(HWND window, bool value) {
  IAccessible* raw = nullptr;
  if (AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                 reinterpret_cast<void**>(&raw)) != S_OK)
    return L"(no accessible object)";
  // The system returned a counted reference; adopting it hands over its release without counting
  // again.
  const auto accessible = kel::com::win32::NativePtr<IAccessible>::adopt(raw);
  VARIANT self{};
  self.vt = VT_I4;
  // Asks about the control as a whole, not about one of its children such as a list line.
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT got =
      value ? accessible->get_accValue(self, &text) : accessible->get_accName(self, &text);
  std::wstring out = got == S_OK && text ? std::wstring(text) : L"";
  SysFreeString(text);
  return out;
}

// Opened by Ctrl+E; an example, changed by typing, downloaded and run on the brick; the faults
// listed and Enter on one going there; every control on the Tab chain; the text and the list
// readable through the system's accessibility.
TEST_F(EditorWin32, OpenExampleChangeDownloadRunAndFaults) {
  std::wstring typed;
  LoopScript script(
      {{"Ctrl+E",
        [&] {
          EXPECT_EQ(editor(), nullptr) << "nothing is made before it is asked for";
          pressCtrlE();
          return true;
        }},
       {"the editor is shown; LOOP",
        [&] {
          if (!editor() || !IsWindowVisible(editor()->handle())) return false;
          releaseKeys();
          EXPECT_EQ(windowText(editor()->handle()), "Untitled" + kTitleEnd);
          click(part("Example3"));
          return true;
        }},
       {"the example's text, then a change typed: repeat 3 times",
        [&] {
          const std::string text = windowText(part("Text"));
          if (text.find("repeat 5") == std::string::npos) return false;
          std::string lf = text;
          std::erase(lf, '\r');
          EXPECT_EQ(lf, kel::editor::kExamples[2].text);
          // The rich edit counts one character for a line's end, where its window text has two.
          const auto lines = std::count(text.begin(), text.begin() + text.find("5 times"), '\n');
          const auto at = static_cast<WPARAM>(text.find("5 times") + 1 - lines);
          SetFocus(part("Text"));
          SendMessageW(part("Text"), EM_SETSEL, at, static_cast<LPARAM>(at));
          key(part("Text"), VK_BACK);
          PostMessageW(part("Text"), WM_CHAR, '3', 0);
          return true;
        }},
       {"beside the text, the calls of the line; then Download",
        [&] {
          if (editors->form()->Text.text().find("repeat 3 times") == std::string::npos)
            return false;
          EXPECT_EQ(listItems(part("Calls")),
                    (std::vector<std::string>{"OpenRepeatBlock(2, 3)", "CloseRepeatBlock()"}));
          EXPECT_EQ(windowText(part("CallsLabel")), "Line 4 becomes:");
          EXPECT_EQ(windowText(editor()->handle()), "Untitled*" + kTitleEnd);
          click(part("DownloadButton"));
          return true;
        }},
       {"downloaded; Run",
        [&] {
          if (windowText(part("Status")).rfind("Downloaded", 0) != 0) return false;
          EXPECT_NE(listing().find("repeat 3 times"), std::string::npos) << listing();
          click(part("RunButton"));
          return true;
        }},
       {"running; then a faulty text checked",
        [&] {
          if (!brick().taskRunning(0)) return false;
          typeOver(part("Text"), L"on A\r\non D\r\n");
          click(part("CheckButton"));
          return true;
        }},
       {"the fault listed (as typed, and by Check); Enter on it",
        [&] {
          if (windowText(part("Status")) != "1 fault found; nothing was sent.") return false;
          EXPECT_EQ(listItems(part("Errors")),
                    (std::vector<std::string>{
                        "program:2:4: error: unknown output \"D\": the outputs are A, B and C"}));
          SendMessageW(part("Text"), EM_SETSEL, 0, 0);
          SetFocus(part("Errors"));
          SendMessageW(part("Errors"), LB_SETCURSEL, 0, 0);
          key(part("Errors"), VK_RETURN);
          return true;
        }},
       {"the cursor at the fault, the text focused; Tab walks every control",
        [&] {
          DWORD from = 0;
          DWORD to = 0;
          SendMessageW(part("Text"), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                       reinterpret_cast<LPARAM>(&to));
          if (to != 8) return false;  // "on A\r" is 5, then 3 more: line 2, column 4
          EXPECT_EQ(GetFocus(), part("Text"));
          // The find and replace rows are hidden, and so off the chain, until Ctrl+F.
          HWND at = part("Text");
          for (const char* name : kel::editor::test::kShownTabChain) {
            SCOPED_TRACE(name);
            EXPECT_EQ(at, part(name));
            at = GetNextDlgTabItem(editor()->handle(), at, FALSE);
          }
          EXPECT_EQ(at, part("Text")) << "round again";
          EXPECT_EQ(accessibleText(part("Errors"), false), L"Faults of the text");
          EXPECT_EQ(accessibleText(part("Calls"), false), L"Calls of the current line");
          EXPECT_EQ(accessibleText(part("Moment"), false),
                    L"Variables, outputs, inputs and time of the run");
          EXPECT_EQ(accessibleText(part("Text"), true), L"on A\r\non D\r\n");
          EXPECT_EQ(accessibleText(part("Text"), false), L"Program text");
          return true;
        }}},
      [&] { closeAll(); });
  EXPECT_EQ(runUntilDone(script), 0);
  EXPECT_EQ(application.errorBoxes().open(), 0u);
}

// The context menu of the main window's empty part offers the editor, with its shortcut beside
// it; a button's place offers nothing.
TEST_F(EditorWin32, TheMainWindowsContextMenuOpensTheEditor) {
  // WM_CONTEXTMENU carries screen coordinates, while the tests name places inside the main window.
  const auto at = [this](int x, int y) {
    POINT screen{x, y};
    ClientToScreen(main->handle(), &screen);
    return MAKELPARAM(screen.x, screen.y);
  };
  const auto menuWindow = [] {
    // This is the system's window class for popup menus.
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
  };
  LoopScript script(
      {{"a right-click on a button",
        [&] {
          // The message goes to the main window with the clicked child in wParam, the form in
          // which it arrives when a button passes its right-click on to its parent.
          PostMessageW(main->handle(), WM_CONTEXTMENU,
                       reinterpret_cast<WPARAM>(main->child("Button5")), at(60, 300));
          return true;
        }},
       {"no menu; a right-click beside the brick",
        [&] {
          // Checked one step later, because the posted message is handled only after the step that
          // posted it has returned to the loop.
          EXPECT_EQ(menuWindow(), nullptr);
          PostMessageW(main->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(main->handle()),
                       at(480, 300));
          return true;
        }},
       {"the menu with its one item, chosen by the keys",
        [&] {
          const HWND menu = menuWindow();
          if (!menu) return false;
          // Asks the popup window for the menu it shows, which gives the items to inspect.
          const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
          EXPECT_EQ(GetMenuItemCount(items), 1);
          wchar_t text[64]{};
          GetMenuStringW(items, 0, text, 64, MF_BYPOSITION);
          EXPECT_EQ(std::wstring(text), L"Program editor...\tCtrl+E");
          // Down selects the first item and Enter chooses it. Both are posted, so the menu's own
          // loop picks them up.
          key(menu, VK_DOWN);
          key(menu, VK_RETURN);
          return true;
        }},
       {"the editor is shown",
        [&] { return editor() && IsWindowVisible(editor()->handle()) && !menuWindow(); }}},
      [&] { closeAll(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// The process id keeps test runs that go on at the same time from sharing a file. The temporary
// folder's path already ends in a backslash.
std::wstring scratchFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"kel-editor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         name;
}

std::string fileContent(const std::wstring& path) {
  // Binary mode keeps the line ends as they are on disk, so a CR would show. A file that does not
  // exist reads as empty, which the saving test uses to wait for it.
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Save... through the system's dialog writes plain UTF-8; Open... starts in that folder and
// reads it back; closing with changes asks, and Cancel keeps the window.
TEST_F(EditorWin32, SaveOpenAndClosingWithChanges) {
  const std::wstring path = scratchFile(L"blink.brick");
  const std::string fileName =
      "kel-editor-" + std::to_string(GetCurrentProcessId()) + "-blink.brick";
  DeleteFileW(path.c_str());
  LoopScript script(
      {{"open the editor through its command",
        [&] {
          editors->open();
          return true;
        }},
       {"a text with an umlaut; Save...",
        [&] {
          if (!editor() || !IsWindowVisible(editor()->handle())) return false;
          typeOver(part("Text"), L"# Gr\u00fc\u00dfe\r\non A\r\n");
          click(part("SaveButton"));
          return true;
        }},
       {"the first dialog in the user's documents, not where the program is; "
        "answered",
        [&] {
          const HWND dialog = FindWindowW(L"#32770", L"Save the program text");
          if (!dialog || !IsWindowVisible(dialog)) return false;
          wchar_t shown[MAX_PATH]{};
          SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
          wchar_t documents[MAX_PATH]{};
          EXPECT_EQ(
              SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents),
              S_OK);
          wchar_t program[MAX_PATH]{};
          GetModuleFileNameW(nullptr, program, MAX_PATH);
          std::wstring folder(program);
          folder.resize(folder.rfind(L'\\'));
          EXPECT_EQ(std::wstring(shown), std::wstring(documents));
          EXPECT_NE(std::wstring(shown), folder) << "where the program is";
          return kel::test::answerSaveDialog(L"Save the program text", path);
        }},
       {"saved as UTF-8 with line feeds; then changed and closed",
        [&] {
          if (fileContent(path).empty()) return false;
          EXPECT_EQ(fileContent(path),
                    "# Gr\xc3\xbc\xc3\x9f"
                    "e\non A\n");
          EXPECT_EQ(windowText(editor()->handle()), fileName + kTitleEnd);
          typeOver(part("Text"), L"off A\r\n");
          EXPECT_EQ(windowText(editor()->handle()), fileName + "*" + kTitleEnd);
          PostMessageW(editor()->handle(), WM_CLOSE, 0, 0);
          return true;
        }},
       {"asked about the changes: Cancel",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.empty()) return false;
          EXPECT_NE(windowText(boxes[0]).find("Program editor"), std::string::npos);
          PostMessageW(boxes[0], WM_COMMAND, IDCANCEL, 0);
          return true;
        }},
       {"still open; Open... lets the changes go (No) and reads the file",
        [&] {
          if (!kel::test::messageBoxes().empty()) return false;
          EXPECT_TRUE(IsWindowVisible(editor()->handle()));
          EXPECT_EQ(editors->form()->Text.text(), "off A\n");
          click(part("OpenButton"));
          return true;
        }},
       {"a file saved before: the button's menu, the dialog picked from it",
        [&] {
          const HWND menu = FindWindowW(L"#32768", nullptr);
          if (!menu || !IsWindowVisible(menu)) return false;
          const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
          wchar_t first[64]{};
          GetMenuStringW(items, 0, first, 64, MF_BYPOSITION);
          EXPECT_EQ(std::wstring(first), L"Open a file...\tCtrl+O");
          EXPECT_EQ(GetMenuItemCount(items), 2);
          PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
          PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
          return true;
        }},
       {"the question again: No",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.empty()) return false;
          PostMessageW(boxes[0], WM_COMMAND, IDNO, 0);
          return true;
        }},
       {"the open dialog answered",
        [&] { return kel::test::answerSaveDialog(L"Open a program text", path); }},
       {"the file's text, with the file's name",
        [&] {
          if (editors->form()->Text.text() !=
              "# Gr\xc3\xbc\xc3\x9f"
              "e\non A\n")
            return false;
          EXPECT_EQ(windowText(part("FileLabel")), fileName);
          EXPECT_EQ(windowText(editor()->handle()), fileName + kTitleEnd);
          return true;
        }}},
      [&] { closeAll(); });
  EXPECT_EQ(runUntilDone(script), 0);
  DeleteFileW(path.c_str());
}

// The calls list scrolls sideways to a fault longer than it is wide, as far as the fault's text
// reaches in the list's own font, and drops the scroll bar again once the lines fit.
TEST_F(EditorWin32, TheCallsListScrollsSidewaysToALongFault) {
  // The first state entry describes the scroll bar as a whole. A bar that exists but is hidden or
  // off screen counts as absent.
  const auto horizontalBar = [](HWND list) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    return GetScrollBarInfo(list, OBJID_HSCROLL, &bar) &&
           !(bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
  };
  const auto textWidth = [](HWND list, const std::string& text) {
    const HDC dc = GetDC(list);
    // A fresh device context has the system's default font, so the list's own must be selected or
    // the measured width would not match what the list draws. The former font goes back before the
    // context is released.
    const HGDIOBJ was =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    const std::wstring wide = kel::widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, was);
    ReleaseDC(list, dc);
    return static_cast<int>(size.cx);
  };
  LoopScript script(
      {{"open the editor; a line with a long unknown word",
        [&] {
          editors->open();
          if (!editor() || !IsWindowVisible(editor()->handle())) return false;
          EXPECT_FALSE(horizontalBar(part("Calls"))) << "nothing to scroll to yet";
          // One long word without a break, so the fault that quotes it is sure to be wider than
          // the list.
          typeOver(part("Text"), L"switchonalltheoutputsofthebrickatonceandwaitforthem A B C");
          return true;
        }},
       {"the fault beside it, wider than the list, scrolled to its end",
        [&] {
          const std::vector<std::string> items = listItems(part("Calls"));
          if (items.empty() || items[0].rfind("error:", 0) != 0) return false;
          const HWND list = part("Calls");
          RECT inside{};
          GetClientRect(list, &inside);
          const int width = textWidth(list, items[0]);
          EXPECT_GT(width, inside.right) << "the case needs a fault wider than the list";
          // The extent is the width in pixels that the list can scroll over. For a fault 400
          // pixels wide the two checks accept 400 to 416.
          const auto extent = static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
          EXPECT_GE(extent, width) << "the whole fault can be scrolled into view";
          EXPECT_LE(extent, width + 16) << "and not much beyond it";
          EXPECT_TRUE(horizontalBar(list));
          SendMessageW(list, WM_HSCROLL, SB_RIGHT, 0);
          SCROLLINFO where{};
          where.cbSize = sizeof where;
          where.fMask = SIF_ALL;
          EXPECT_TRUE(GetScrollInfo(list, SB_HORZ, &where));
          EXPECT_GT(where.nPos, 0);
          // Position plus page is the right edge of what is visible. With an extent of 400 and a
          // page of 150, the last position is 250 and the edge 400; one pixel less is accepted.
          EXPECT_GE(where.nPos + static_cast<int>(where.nPage), extent - 1)
              << "the end of the fault comes into view";
          typeOver(part("Text"), L"on A");
          return true;
        }},
       {"a short line's call: the scroll bar goes",
        [&] {
          // Waits for the new line's call, since the scroll bar can be judged only after the list
          // has been filled again.
          if (listItems(part("Calls")) != std::vector<std::string>{"SwitchOn(\"0\")"}) return false;
          EXPECT_FALSE(horizontalBar(part("Calls")));
          return true;
        }}},
      [&] { closeAll(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// The keys of a code editor as the keyboard sends them through the loop: Return after a heading
// indents one step deeper, Tab and Shift+Tab indent and unindent the line, Backspace in the
// indentation takes a step, Ctrl+Z undoes and both Ctrl+Y and Ctrl+Shift+Z redo, and Ctrl+Tab
// leaves the text for the next control.
TEST_F(EditorWin32, CodeKeysIndentAsTheyAreTyped) {
  const auto hold = [](std::initializer_list<int> keys, bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    for (const int k : keys) state[k] = down ? 0x80 : 0;
    SetKeyboardState(state);
  };
  const auto typed = [](HWND edit, const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) PostMessageW(edit, WM_CHAR, *c, 0);
  };
  const auto shown = [&] { return editors->form()->Text.text(); };
  LoopScript script({{"open the editor; a heading typed, then Return",
                      [&] {
                        editors->open();
                        if (!editor() || !IsWindowVisible(editor()->handle())) return false;
                        SetFocus(part("Text"));
                        typed(part("Text"), L"repeat 5 times");
                        key(part("Text"), VK_RETURN);
                        typed(part("Text"), L"on A");
                        key(part("Text"), VK_RETURN);
                        typed(part("Text"), L"off A");
                        return true;
                      }},
                     {"indented by itself; Tab",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n  off A") return false;
                        key(part("Text"), VK_TAB);
                        return true;
                      }},
                     {"one step deeper; Shift+Tab twice",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n    off A") return false;
                        hold({VK_SHIFT}, true);
                        key(part("Text"), VK_TAB);
                        key(part("Text"), VK_TAB);
                        return true;
                      }},
                     {"out of the block; Tab twice at the line's start, then Backspace",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\noff A") return false;
                        hold({VK_SHIFT}, false);
                        key(part("Text"), VK_HOME);
                        key(part("Text"), VK_TAB);
                        key(part("Text"), VK_TAB);
                        key(part("Text"), VK_BACK);
                        return true;
                      }},
                     {"a step back, not a space; Ctrl+Z",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n  off A") return false;
                        EXPECT_EQ(windowText(part("Text")), "repeat 5 times\r\n  on A\r\n  off A");
                        hold({VK_CONTROL}, true);
                        key(part("Text"), 'Z');
                        return true;
                      }},
                     {"undone; Ctrl+Y",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n    off A") return false;
                        key(part("Text"), 'Y');
                        return true;
                      }},
                     {"redone; Ctrl+Z and Ctrl+Shift+Z",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n  off A") return false;
                        key(part("Text"), 'Z');
                        hold({VK_SHIFT}, true);
                        key(part("Text"), 'Z');
                        return true;
                      }},
                     {"redone again; Ctrl+Tab leaves the text",
                      [&] {
                        if (shown() != "repeat 5 times\n  on A\n  off A") return false;
                        hold({VK_SHIFT}, false);
                        key(part("Text"), VK_TAB);
                        return true;
                      }},
                     {"the calls list has the focus, the text is as it was",
                      [&] {
                        if (GetFocus() != part("Calls")) return false;
                        hold({VK_CONTROL}, false);
                        EXPECT_EQ(shown(), "repeat 5 times\n  on A\n  off A");
                        EXPECT_EQ(windowText(part("Text")), "repeat 5 times\r\n  on A\r\n  off A");
                        return true;
                      }}},
                    [&] {
                      hold({VK_CONTROL, VK_SHIFT}, false);
                      closeAll();
                    });
  EXPECT_EQ(runUntilDone(script), 0);
}

// A single click on a fault puts the caret there, also on the item that is selected already; a
// file dropped on the text opens there, as the shell drops it.
TEST_F(EditorWin32, AClickOnAFaultGoesThereAndADroppedFileOpens) {
  kel::test::ScratchFolder folder;
  folder.write("dropped.brick", "wait 1 s\n");
  const auto clickItem = [](HWND list, int item) {
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
  };
  const auto caret = [&] {
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(part("Text"), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    return to;
  };
  LoopScript script(
      {{"open the editor; a faulty text",
        [&] {
          editors->open(form.get());
          if (!editor() || !IsWindowVisible(editor()->handle())) return false;
          typeOver(part("Text"), L"on A\r\non D\r\n");
          return true;
        }},
       {"the fault listed; one click on it, selected already",
        [&] {
          if (SendMessageW(part("Errors"), LB_GETCOUNT, 0, 0) != 1) return false;
          SendMessageW(part("Text"), EM_SETSEL, 0, 0);
          SendMessageW(part("Errors"), LB_SETCURSEL, 0, 0);
          clickItem(part("Errors"), 0);
          return true;
        }},
       {"the caret at the fault; a file dropped on the text",
        [&] {
          if (caret() != 8) return false;  // "on A\r" is 5, then 3 more: line 2, column 4
          EXPECT_EQ(GetFocus(), part("Text"));
          editors->form()->Text.setText("");  // nothing unsaved to ask about
          const std::wstring path = kel::widen(folder.path("dropped.brick"));
          const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
          const HGLOBAL drop = GlobalAlloc(GHND, bytes);
          auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
          files->pFiles = sizeof(DROPFILES);
          files->fWide = TRUE;
          path.copy(reinterpret_cast<wchar_t*>(files + 1), path.size());
          GlobalUnlock(drop);
          PostMessageW(part("Text"), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
          return true;
        }},
       {"the file's text shown", [&] { return editors->form()->Text.text() == "wait 1 s\n"; }}},
      [&] { closeAll(); });
  EXPECT_EQ(runUntilDone(script), 0);
  EXPECT_EQ(application.errorBoxes().open(), 0u);
}

// Exit on the main window with unsaved text: the system's question first, owned by the editor,
// and no call on the brick until it is answered; Cancel keeps the program running, No (let the
// changes go) goes on to what Exit does: CloseLink, then the loop ends with 0.
TEST_F(EditorWin32, ExitWithChangesAsksFirstAndEndsOnlyOnceTheyAreLetGo) {
  std::size_t before = 0;
  // Tells the closing callback that Exit was let through. Closing the window there as well would
  // hide whether Exit ends the loop by itself.
  bool answered = false;
  LoopScript script(
      {{"open the editor; a change typed; Exit on the main window",
        [&] {
          editors->open();
          if (!editor() || !IsWindowVisible(editor()->handle())) return false;
          typeOver(part("Text"), L"on A\r\n");
          // Taken after the editor is open and just before Exit, so that only calls caused by Exit
          // count.
          before = brickCalls();
          click(main->child("Button5"));
          return true;
        }},
       {"asked, beside the editor, nothing sent: Cancel",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.empty()) return false;
          // Owned by the editor, the box stays in front of the window whose text it asks about.
          EXPECT_EQ(GetWindow(boxes[0], GW_OWNER), editor()->handle());
          EXPECT_EQ(brickCalls(), before);
          PostMessageW(boxes[0], WM_COMMAND, IDCANCEL, 0);
          return true;
        }},
       {"still running with the text; Exit again",
        [&] {
          if (!kel::test::messageBoxes().empty()) return false;
          // No exit code yet means that the loop has not been told to end.
          EXPECT_FALSE(application.exitCode());
          EXPECT_EQ(brickCalls(), before);
          EXPECT_EQ(editors->form()->Text.text(), "on A\n");
          click(main->child("Button5"));
          return true;
        }},
       {"asked again: No",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.empty()) return false;
          EXPECT_EQ(brickCalls(), before);
          PostMessageW(boxes[0], WM_COMMAND, IDNO, 0);
          answered = true;
          return true;
        }}},
      // Exit itself ends the loop; only a script that got stuck closes the window instead.
      [&] {
        if (!answered) closeAll();
      },
      std::chrono::seconds(20));
  EXPECT_EQ(form->run(), 0) << "Exit's own end";
  EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
  // Exactly one call in the whole test: two Exits were asked for, but the cancelled one sent
  // nothing.
  EXPECT_EQ(brickCalls(), before + 1);
  EXPECT_EQ(newestBrickCall(), "CloseLink");
  EXPECT_EQ(application.errorBoxes().open(), 0u);
}

}  // namespace
