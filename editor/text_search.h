#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kel::editor {

// Finding and replacing in a program text, in bytes of its UTF-8. Letters match whatever their
// case, as the language reads its words; a search goes round the text's end to its start.
struct Found {
  std::size_t offset = 0;
  std::size_t length = 0;
  friend bool operator==(const Found&, const Found&) = default;
};

// The next place of `what` from `from` on (forwards), or the last one that ends before `from`
// (backwards); none for an empty `what` or one the text does not hold.
std::optional<Found> findNext(std::string_view text, std::string_view what, std::size_t from);
std::optional<Found> findPrevious(std::string_view text, std::string_view what, std::size_t from);

// `text` with every place of `what` replaced by `with`, and how many there were.
struct Replaced {
  std::string text;
  std::size_t count = 0;
};
Replaced replaceAll(std::string_view text, std::string_view what, std::string_view with);

}  // namespace kel::editor
