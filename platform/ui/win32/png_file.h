#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kel::ui::win32 {

// Writes a picture as a PNG file through the system's imaging component (WIC), replacing what was
// at `path` whole or not at all. `pixels` holds `height` top-down rows of `width` blue-green-red
// triples, `stride` bytes apart. The calling thread must be in a COM apartment. A failure to
// make the picture throws kel::Error naming the path and the system's reason; a failure to save
// it throws file::SaveError with the reason alone.
void writePngBgr24(const std::wstring& path, int width, int height, int stride,
                   std::span<const std::uint8_t> pixels);

}  // namespace kel::ui::win32
