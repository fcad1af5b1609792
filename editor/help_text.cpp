#include "editor/help_text.h"

#include <algorithm>

#include "language/highlight.h"
#include "language/reference.h"
#include "platform/text/translate.h"

namespace kel::editor {

namespace {

using text::tr;

constexpr std::string_view kIndent = "    ";

void addLines(std::string& to, std::string_view lines, std::string_view indent) {
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    to += indent;
    to += lines.substr(0, end);
    to += '\n';
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
}

// `words` in lines of at most kHelpWidth characters, each after `indent`; a longer word stands
// on a line of its own.
void addWrapped(std::string& to, std::string_view words, std::string_view indent) {
  std::string line;
  while (!words.empty()) {
    const std::size_t end = std::min(words.find(' '), words.size());
    const std::string_view word = words.substr(0, end);
    words.remove_prefix(std::min(end + 1, words.size()));
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kHelpWidth) {
      to += std::string(indent) + line + '\n';
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) to += std::string(indent) + line + '\n';
}

int lineCount(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

HelpText helpText() {
  HelpText help;
  std::string& text = help.text;
  for (const language::CommandReference& entry : language::languageReference()) {
    HelpSection section{std::string(entry.command),
                        std::string(entry.command) + ": " + std::string(tr(entry.summary)),
                        lineCount(text), std::string(entry.example)};
    text += section.title + '\n';
    for (const language::CommandForm& form : entry.forms) {
      text += "  ";
      text += form.form;
      text += '\n';
      addWrapped(text, tr(form.meaning), kIndent);
    }
    // TRANSLATORS: in the language's reference, before a command's example lines.
    text += "  " + std::string(tr("Example:")) + "\n";
    addLines(text, entry.example, kIndent);
    text += '\n';
    help.sections.push_back(std::move(section));
  }
  HelpSection words{std::string(tr("Words in capitals")),
                    std::string(tr("The words in capitals stand for what is written:")),
                    lineCount(text),
                    {}};
  text += words.title + '\n';
  for (const language::ReferenceTerm& term : language::referenceTerms()) {
    text += "  ";
    // The terms in capitals are the forms' own; a word among them is said in the language.
    text += tr(term.term);
    text += '\n';
    addWrapped(text, tr(term.meaning), kIndent);
  }
  help.sections.push_back(std::move(words));
  return help;
}

std::size_t sectionFor(const HelpText& help, std::string_view code) {
  const language::LineHighlight read = language::highlightLine(code);
  const auto first = std::ranges::find_if(read.spans, [](const language::Span& span) {
    return span.kind == language::SpanKind::command || span.kind == language::SpanKind::comment;
  });
  if (first == read.spans.end()) return 0;
  const std::string_view word = first->kind == language::SpanKind::comment
                                    ? std::string_view("#")
                                    : code.substr(static_cast<std::size_t>(first->column - 1),
                                                  static_cast<std::size_t>(first->length));
  const auto same = [word](std::string_view command) {
    return std::ranges::equal(word, command, [](char a, char b) {
      return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
  };
  // The sections are the reference's entries in their order.
  const auto entries = language::languageReference();
  for (std::size_t i = 0; i < entries.size() && i < help.sections.size(); ++i)
    if (same(entries[i].command)) return i;
  return 0;
}

std::size_t sectionAt(const HelpText& help, int line) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < help.sections.size(); ++i)
    if (help.sections[i].line <= line) at = i;
  return at;
}

}  // namespace kel::editor
