// The language's reference: every command the checker knows has its entry, and every example
// can be put into a text as it stands.
#include "language/reference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "language/compile.h"
#include "language/words.h"
#include "tests/language/language_test_support.h"

namespace kel::language::test {
namespace {

TEST(LanguageReference, NamesEveryCommandOnceWithItsForms) {
  std::set<std::string> documented;
  for (const CommandReference& entry : languageReference()) {
    SCOPED_TRACE(std::string(entry.command));
    EXPECT_TRUE(documented.insert(std::string(entry.command)).second) << "twice";
    EXPECT_FALSE(entry.summary.empty());
    ASSERT_FALSE(entry.forms.empty());
    for (const CommandForm& form : entry.forms) {
      EXPECT_TRUE(form.form.starts_with(entry.command)) << form.form;
      EXPECT_FALSE(form.meaning.empty());
    }
  }
  for (const std::string_view command : words::kCommands) {
    EXPECT_EQ(documented.count(std::string(command)), 1u) << command;
  }
  EXPECT_EQ(documented.count("#"), 1u) << "comments";
  EXPECT_EQ(documented.size(), words::kCommands.size() + 1);
}

TEST(LanguageReference, EveryExampleChecksCleanAndUsesItsCommand) {
  for (const CommandReference& entry : languageReference()) {
    SCOPED_TRACE(std::string(entry.command));
    const Compiled compiled = compile(entry.example);
    EXPECT_EQ(diagnosticsText(compiled), "") << entry.example;
    EXPECT_TRUE(entry.example.ends_with('\n'));
    EXPECT_NE(entry.example.find(std::string(entry.command)), std::string_view::npos);
  }
}

TEST(LanguageReference, ExplainsEveryTermItsFormsUse) {
  std::set<std::string> terms;
  for (const ReferenceTerm& term : referenceTerms()) terms.insert(std::string(term.term));
  for (const CommandReference& entry : languageReference()) {
    for (const CommandForm& form : entry.forms) {
      for (const char* term : {"OUTPUTS", "VALUE", "RELATION", "MODE"}) {
        if (form.form.find(term) != std::string_view::npos) {
          EXPECT_EQ(terms.count(term), 1u) << form.form;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kel::language::test
