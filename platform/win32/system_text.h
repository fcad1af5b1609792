#pragma once

#include <string>

namespace kel {

// What the system's message table says for `code` (a system error code or an HRESULT), in
// UTF-8 and without the line break the table ends its texts with; "" when it has no text for it.
std::string systemText(unsigned long code);

}  // namespace kel
