#pragma once

#include <string_view>

#include "platform/com/guid.h"

namespace kel::sim {

// The simulated brick registers under the brick control's own identity, so that the program hosts
// it exactly where it would host the real control. The binding layer keeps its own copy of these
// values; the two layers do not include each other.
inline constexpr com::Clsid kBrickClsid =
    com::Guid::literal("{F1018E83-A196-11CF-B6FA-80D8E6F30000}");
inline constexpr com::Iid kBrickDispatchIid =
    com::Guid::literal("{D6CD40C1-A522-11D0-9800-D3C9B35D2C47}");
inline constexpr com::Iid kBrickEventsIid =
    com::Guid::literal("{D6CD40C2-A522-11D0-9800-D3C9B35D2C47}");

// The source named in every failure the control reports as an exception.
inline constexpr std::string_view kErrorSource = "Kelmora simulated brick";

}  // namespace kel::sim
