#pragma once

#include <span>
#include <string_view>

// The language's reference as data, for a help window: every command with its forms and a
// short example that can be put into a text as it stands. The forms and the examples are the
// language's own and the same in every language; the meanings, summaries and terms are English,
// marked for the catalog: say them with text::tr().
namespace kel::language {

struct CommandForm {
  std::string_view form;     // "repeat N times": words in capitals stand for what is written
  std::string_view meaning;  // "does the indented lines N times"
};

struct CommandReference {
  std::string_view command;  // the word a line starts with, "repeat"; "#" for comments
  std::string_view summary;  // one sentence
  std::span<const CommandForm> forms;
  std::string_view example;  // whole lines, each ending with a line end
};

// In the order a person learns them: outputs, waits, variables, sensors, blocks, headings.
std::span<const CommandReference> languageReference();

// What a VALUE, a RELATION and OUTPUTS may be, in the forms above.
struct ReferenceTerm {
  std::string_view term;
  std::string_view meaning;
};
std::span<const ReferenceTerm> referenceTerms();

}  // namespace kel::language
