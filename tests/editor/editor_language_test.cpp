// The program editor and its reference in each language the program speaks: every text of their
// own in that language, the program's own words as they are, a diagnostic's place unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/help_form.h"
#include "platform/text/language.h"
#include "platform/ui/button.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/english_words.h"

namespace kel::editor::test {
namespace {

struct Place {
  const char* name;
  std::function<std::string(EditorFixture&)> said;
  const char* english;
  const char* german;
};

const Place kPlaces[] = {
    {"the title", [](EditorFixture& f) { return f.editor().caption(); },
     "Untitled \xE2\x80\x93 Program editor", "Unbenannt \xE2\x80\x93 Programmeditor"},
    {"a fault, its place unchanged",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "on A\n  repaet 2 times\n", {2, 1});
       return f.editor().Errors.lines().at(0);
     },
     "program:2:3: error: unknown command \"repaet\" (did you mean \"repeat\"?)",
     "Programm:2:3: Fehler: unbekannter Befehl \"repaet\" (meinten Sie \"repeat\"?)"},
    {"the status after a check",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "on A\nwait 1,5 s\n", {2, 1});
       f.toolkit.click("CheckButton");
       return f.editor().Status.text();
     },
     "1 fault found; nothing was sent.", "1 Fehler gefunden; nichts wurde gesendet."},
    {"what the caret's line does, with the language's decimal mark",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "on A\nwait 0.5 s\n", {2, 1});
       return f.editor().LineSentence.text();
     },
     "Line 2 waits 0.5 seconds.", "Zeile 2 wartet 0,5 Sekunden."},
    {"an example's origin",
     [](EditorFixture& f) {
       f.toolkit.click("Example3");
       return f.editor().FileLabel.text();
     },
     "LOOP (example)", "LOOP (Beispiel)"},
    {"the question about unsaved changes",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "on A\n", {2, 1});
       f.toolkit.click("Example1");
       const ui::headless::QuestionBox& asked = f.toolkit.questions().back();
       std::string said = asked.text;
       for (const std::string& answer : asked.answers) said += " [" + answer + "]";
       return said;
     },
     "The program text has changes that are not saved. Save them first? [Save...] [Discard] "
     "[Cancel]",
     "Der Programmtext hat Änderungen, die nicht gespeichert sind. Zuerst speichern? "
     "[Speichern...] [Verwerfen] [Abbrechen]"},
    {"the reference's section of a line",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "repeat 2 times\n  on A\n", {1, 1});
       EXPECT_TRUE(f.toolkit.press("F1"));
       const std::string text =
           f.toolkit.window("Help").form().component<ui::TextEditor>("Reference").text();
       const std::size_t at = text.find("repeat: ");
       return text.substr(at, text.find('\n', at) - at);
     },
     "repeat: Does the lines indented under it a number of times.",
     "repeat: Führt die darunter eingerückten Zeilen mehrmals aus."},
};

class EditorWords : public ::testing::TestWithParam<Place> {};

TEST_P(EditorWords, SaysItInEachLanguage) {
  for (const auto& [language, expected] :
       {std::pair{"en", GetParam().english}, std::pair{"de", GetParam().german}}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    EditorFixture fixture;
    EXPECT_EQ(GetParam().said(fixture), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, EditorWords, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

// In German, every caption, tooltip and name for readers of the editor and of its reference is
// German; the examples' buttons keep the main window's captions, the same in every language.
TEST(EditorLanguage, EveryTextOfItsOwnIsGermanInGerman) {
  const text::LanguageScope german("de");
  EditorFixture fixture;
  fixture.toolkit.click("Example3");
  EXPECT_TRUE(fixture.toolkit.press("Ctrl+H"));
  EXPECT_TRUE(fixture.toolkit.press("F1"));
  const std::vector<const ui::Form*> forms{&fixture.editor(),
                                           &fixture.toolkit.window("Help").form()};
  for (const ui::Form* form : forms) {
    for (const auto& component : form->components()) {
      const std::string& name = component->name();
      if (name.starts_with("Example")) continue;
      std::vector<std::string> said{component->toolTip(), component->accessibleName()};
      if (const auto* button = dynamic_cast<const ui::Button*>(component.get())) {
        said.push_back(button->caption());
      }
      if (const auto* label = dynamic_cast<const ui::Label*>(component.get())) {
        said.push_back(label->text());
      }
      for (const std::string& text : said) {
        SCOPED_TRACE(name + ": " + text);
        EXPECT_EQ(kel::testing::englishWordsIn(text), std::vector<std::string>{});
      }
    }
  }
  for (const auto& example : fixture.editor().examples) {
    EXPECT_TRUE(example->caption() == "Lineares Prg." || example->caption() == "WHILE" ||
                example->caption() == "LOOP" || example->caption() == "IF-THEN-ELSE")
        << example->caption();
  }
}

}  // namespace
}  // namespace kel::editor::test
