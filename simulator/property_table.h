#pragma once

#include <array>
#include <string_view>

#include "platform/com/dispatch.h"
#include "simulator/member_table.h"

namespace kel::sim {

// One property of the control's dispatch interface: a VT_I4 number, read and written.
struct PropertyInfo {
  com::DispId id;
  std::string_view name;
};

// The three properties, sorted by dispatch id. A row is the only place its dispatch id and its
// name are written.
inline constexpr std::array<PropertyInfo, 3> kProperties{{
    {1, "ComPortNo"},
    {2, "LinkType"},
    {3, "PBrick"},
}};

// The property with this dispatch id, or null.
constexpr const PropertyInfo* findProperty(com::DispId id) {
  return findMember(kProperties, id);
}

namespace dispid {
inline constexpr com::DispId comPortNo = memberId(kProperties, "ComPortNo");
inline constexpr com::DispId linkType = memberId(kProperties, "LinkType");
inline constexpr com::DispId pBrick = memberId(kProperties, "PBrick");
}  // namespace dispid

}  // namespace kel::sim
