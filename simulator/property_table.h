#pragma once

#include <array>
#include <string_view>

#include "platform/com/dispatch.h"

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
  for (const PropertyInfo& property : kProperties) {
    if (property.id == id) return &property;
  }
  return nullptr;
}

// The dispatch id of the property called `name`; a name not in the table does not compile.
consteval com::DispId propertyId(std::string_view name) {
  for (const PropertyInfo& property : kProperties) {
    if (property.name == name) return property.id;
  }
  throw "no property of that name";
}

namespace dispid {
inline constexpr com::DispId comPortNo = propertyId("ComPortNo");
inline constexpr com::DispId linkType = propertyId("LinkType");
inline constexpr com::DispId pBrick = propertyId("PBrick");
}  // namespace dispid

}  // namespace kel::sim
