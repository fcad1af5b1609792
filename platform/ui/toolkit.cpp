#include "platform/ui/toolkit.h"

#include "platform/error/error.h"

namespace kel::ui {

void WindowPeer::saveImage(const std::string& path) {
  throw kel::Error(Message("This window layer cannot save a window as a picture (%1$s).", path));
}

void Toolkit::askSavePath(WindowPeer*, std::string_view, std::string_view,
                          std::function<void(std::string)>) {
  throw kel::Error(Message("This window layer cannot ask where to save a file."));
}

void Toolkit::copyText(std::string_view) {
  throw kel::Error(Message("This window layer has no clipboard to copy to."));
}

// No value for any key, which agrees with saveSetting below dropping what it is given, so a caller
// needs a default of its own.
std::optional<std::string> Toolkit::setting(std::string_view) const {
  return std::nullopt;
}

void Toolkit::saveSetting(std::string_view, std::string_view) {}

void Toolkit::askFile(WindowPeer*, FileAction action, const FileQuestion&,
                      std::function<void(std::string)>) {
  if (action == FileAction::open) {
    throw kel::Error(Message("This window layer cannot ask which file to open."));
  }
  throw kel::Error(Message("This window layer cannot ask where to save a file."));
}

void Toolkit::ask(WindowPeer*, std::string_view, std::string_view, std::vector<std::string>,
                  std::function<void(std::size_t)>) {
  throw kel::Error(Message("This window layer cannot ask a question."));
}

}  // namespace kel::ui
