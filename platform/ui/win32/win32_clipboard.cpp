// The toolkit's copy to the system's clipboard, as Unicode text.
#include <windows.h>

#include <cstring>

#include "platform/com/errors.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

// Open for as long as it lives; the system owns what is handed to it.
class OpenClipboardScope {
 public:
  OpenClipboardScope() : open_(OpenClipboard(nullptr) != FALSE) {
    if (!open_) com::throwLastError(GetLastError());
  }
  ~OpenClipboardScope() { CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

 private:
  bool open_;
};

// A moveable block the clipboard takes over once SetClipboardData succeeds.
class GlobalBlock {
 public:
  explicit GlobalBlock(std::size_t bytes) : block_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (!block_) com::throwLastError(GetLastError());
  }
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const noexcept { return block_; }
  void handedOver() noexcept { block_ = nullptr; }

 private:
  HGLOBAL block_;
};

}  // namespace

void Win32Toolkit::copyText(std::string_view utf8) {
  std::wstring text = widen(utf8);
  // The clipboard's text has the system's line ends.
  std::wstring lines;
  for (const wchar_t c : text) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
  GlobalBlock block(bytes);
  void* at = GlobalLock(block.get());
  if (!at) com::throwLastError(GetLastError());
  std::memcpy(at, lines.c_str(), bytes);
  GlobalUnlock(block.get());
  const OpenClipboardScope clipboard;
  if (!EmptyClipboard()) com::throwLastError(GetLastError());
  if (!SetClipboardData(CF_UNICODETEXT, block.get())) com::throwLastError(GetLastError());
  block.handedOver();
}

}  // namespace kel::ui::win32
