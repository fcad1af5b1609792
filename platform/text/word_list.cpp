#include "platform/text/word_list.h"

#include "platform/text/translate.h"

namespace kel::text {

namespace {

std::string joined(std::span<const std::string> items, std::string_view lastJoint) {
  if (items.empty()) return {};
  if (items.size() == 1) return items.front();
  // TRANSLATORS: between the items of a list but its last two ("A, B or C").
  const std::string_view comma = trc("list", ", ");
  std::string head = items.front();
  for (std::size_t i = 1; i + 1 < items.size(); ++i) {
    head += comma;
    head += items[i];
  }
  return format(lastJoint, head, items.back());
}

}  // namespace

std::string orList(std::span<const std::string> items) {
  // TRANSLATORS: the last two items of a list of alternatives ("A, B or C"); %1$s may be a
  // list itself.
  return joined(items, trc("list", "%1$s or %2$s"));
}

std::string andList(std::span<const std::string> items) {
  // TRANSLATORS: the last two items of a list ("A, B and C"); %1$s may be a list itself.
  return joined(items, trc("list", "%1$s and %2$s"));
}

}  // namespace kel::text
