#include <string>

#include "platform/com/result.h"
#include "platform/win32/system_text.h"

namespace kel::com {

// The system's message table first; it lacks texts for some codes (several DISP_E_* under
// Wine), and for those ours stands in.
Message systemMessage(HResult code) {
  std::string text = systemText(static_cast<unsigned long>(code));
  return text.empty() ? ownMessage(code) : Message::verbatim(std::move(text));
}

}  // namespace kel::com
