// The yardstick for the Windows program's whole-program figures: a plain Win32 window with as
// many standard child windows as Kelmora's main window, in the same places, fonts and creation
// order, a site window of the brick's size that paints a plain face, the dialog manager's keys,
// a message-loop timer, and the program's manifest. Everything Kelmora adds on top of this (its window definition and
// window layer, the control site, the brick control, the dispatch layer) is what the comparison
// prices. It carries no measuring code: measure_launch_win32 measures both programs from
// outside.
//
// Usage: bare_window_win32.exe [--ole]
//   --ole  initialise OLE first, as a program that hosts a control must: shows what the
//          apartment alone costs.
#include <ole2.h>
#include <windows.h>

#include <array>

namespace {

enum class Kind { label, groupBox, button, site };

struct Place {
  Kind kind;
  int left, top, width, height;
  const wchar_t* text;
};

// Form1's components in creation order (later ones above earlier ones).
constexpr std::array<Place, 18> kPlaces{{
    {Kind::label, 368, 48, 7, 16, L"0"},
    {Kind::label, 368, 72, 7, 16, L"0"},
    {Kind::label, 368, 96, 7, 16, L"0"},
    {Kind::label, 312, 72, 50, 16, L"Sensor2"},
    {Kind::label, 312, 96, 50, 16, L"Sensor3"},
    {Kind::label, 312, 48, 50, 16, L"Sensor1"},
    {Kind::groupBox, 168, 16, 129, 113, L"Timer"},
    {Kind::groupBox, 16, 16, 129, 321, L"Programmbeispiele"},
    {Kind::button, 40, 48, 75, 25, L"Verbindung?"},
    {Kind::button, 40, 88, 75, 25, L"Lineares Prg."},
    {Kind::button, 40, 288, 75, 25, L"Exit"},
    {Kind::button, 40, 248, 75, 25, L"Start Task"},
    {Kind::button, 40, 128, 75, 25, L"WHILE"},
    {Kind::button, 40, 168, 75, 25, L"LOOP"},
    {Kind::button, 40, 208, 75, 25, L"IF-THEN-ELSE"},
    {Kind::button, 192, 40, 75, 25, L"Timer an"},
    {Kind::button, 192, 80, 75, 25, L"Timer aus"},
    {Kind::site, 168, 160, 73, 65, L"Spirit1"},
}};

LRESULT CALLBACK site(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT all{};
    GetClientRect(window, &all);
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK form(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 1002) SetTimer(window, 1, 200, nullptr);
      return 0;
    case WM_TIMER:
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HFONT font(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  const bool ole = arguments && lstrcmpW(arguments, L"--ole") == 0;
  if (ole && FAILED(OleInitialize(nullptr))) return 1;
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  definition.lpfnWndProc = &form;
  definition.hInstance = instance;
  definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  definition.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  definition.lpszClassName = L"BareForm";
  RegisterClassExW(&definition);
  definition.lpfnWndProc = &site;
  definition.hbrBackground = nullptr;
  definition.lpszClassName = L"BareSite";
  RegisterClassExW(&definition);

  const HWND window = CreateWindowExW(0, L"BareForm", L"Kelmora", WS_OVERLAPPEDWINDOW, 212, 107,
                                      544, 375, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  const HFONT windowFont = font(11);
  const HFONT labelFont = font(13);
  int id = 1000;
  for (const Place& p : kPlaces) {
    const wchar_t* type = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (p.kind) {
      case Kind::label:
        break;
      case Kind::groupBox:
        type = L"BUTTON";
        style |= BS_GROUPBOX;
        break;
      case Kind::button:
        type = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case Kind::site:
        type = L"BareSite";
        style |= WS_TABSTOP;
        break;
    }
    const HWND child =
        CreateWindowExW(0, type, p.text, style, p.left, p.top, p.width, p.height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    SendMessageW(child, WM_SETFONT,
                 reinterpret_cast<WPARAM>(p.kind == Kind::label ? labelFont : windowFont), FALSE);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DestroyWindow(window);
  DeleteObject(windowFont);
  DeleteObject(labelFont);
  if (ole) OleUninitialize();
  return static_cast<int>(message.wParam);
}
