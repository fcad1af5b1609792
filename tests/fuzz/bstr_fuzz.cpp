// Text crosses the Bstr boundary unchanged, or is refused as ill-formed; nothing else.
#include <cstdlib>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // As UTF-8: accepted text comes back as the same units.
  try {
    const kel::com::Bstr b = kel::com::Bstr::fromUtf8(bytes);
    if (kel::com::Bstr::fromUtf8(b.toUtf8()) != b) std::abort();
  } catch (const kel::com::SystemError& e) {
    if (e.code() != kel::com::hr::invalidArg) std::abort();
  }
  // As UTF-16 units: any sequence survives the way out and back.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const kel::com::Bstr wide{units};
  if (kel::com::Bstr::fromUtf8(wide.toUtf8()).units() != units) std::abort();
  return 0;
}
