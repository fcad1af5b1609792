#include "platform/com/result.h"

namespace kel::com {

// Without a system table of its own the platform speaks ours.
Message systemMessage(HResult code) {
  return ownMessage(code);
}

}  // namespace kel::com
