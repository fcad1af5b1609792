#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "brick_interface/member_table.h"
#include "platform/com/dispatch.h"

// The brick control's three enumeration properties, each a 32-bit number (VT_I4) read by
// property get and written by property put on its dispatch id. A row is the only place its
// dispatch id is written.
namespace kel::brick_interface {

enum class Property : std::uint8_t { ComPortNo, LinkType, PBrick };

struct PropertyInfo {
  Property member;
  std::string_view name;
  com::DispId dispid;
};

inline constexpr std::array<PropertyInfo, 3> kProperties{{
    {Property::ComPortNo, "ComPortNo", 1},
    {Property::LinkType, "LinkType", 2},
    {Property::PBrick, "PBrick", 3},
}};

static_assert(inPlace<PropertyInfo>(kProperties), "a property's row is not at its place");
static_assert(ascendingIds<PropertyInfo>(kProperties),
              "the properties' dispatch ids are not ascending");

constexpr const PropertyInfo& property(Property p) {
  return kProperties[static_cast<std::size_t>(p)];
}
constexpr com::DispId dispid(Property p) {
  return property(p).dispid;
}
// The property with this dispatch id, or null.
constexpr const PropertyInfo* findProperty(com::DispId id) {
  return findMember<PropertyInfo>(kProperties, id);
}

}  // namespace kel::brick_interface
