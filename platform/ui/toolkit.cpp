#include "platform/ui/toolkit.h"

#include "platform/error/error.h"

namespace kel::ui {

void WindowPeer::saveImage(const std::string& path) {
  throw kel::Error("This window layer cannot save a window as a picture (" + path + ").");
}

void Toolkit::askSavePath(WindowPeer*, std::string_view, std::string_view,
                          std::function<void(std::string)>) {
  throw kel::Error("This window layer cannot ask where to save a file.");
}

}  // namespace kel::ui
