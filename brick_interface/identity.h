#pragma once

#include "platform/com/guid.h"

namespace kel::brick_interface {

// The brick control's identity: the program creates the control by this class id, and whatever
// registers under it answers these interface ids.
inline constexpr com::Clsid kSpiritClsid =
    com::Guid::literal("{F1018E83-A196-11CF-B6FA-80D8E6F30000}");
// _DSpirit, the dispatch interface the operations go through.
inline constexpr com::Iid kDSpiritIid =
    com::Guid::literal("{D6CD40C1-A522-11D0-9800-D3C9B35D2C47}");
// The outgoing event interface.
inline constexpr com::Iid kDSpiritEventsIid =
    com::Guid::literal("{D6CD40C2-A522-11D0-9800-D3C9B35D2C47}");

}  // namespace kel::brick_interface
