// The program editor's find and replace rows: Ctrl+F, Ctrl+H, F3 and Shift+F3, Escape.
#include <string>

#include "editor/editor_form.h"
#include "editor/text_search.h"
#include "platform/text/translate.h"

namespace kel::editor {

namespace {

std::string notFound(const std::string& word) {
  return text::format(text::tr("\"%1$s\" is not in the text."), word);
}

}  // namespace

void EditorForm::showFind(bool replace) {
  if (!findShown_) {
    findShown_ = true;
    layOut(inside_);
  }
  // A word selected on one line is what to find.
  const ui::TextSelection selected = Text.selection();
  if (!selected.empty() && selected.from().line == selected.to().line) {
    const std::size_t from = ui::offsetOf(Text.text(), selected.from());
    FindText.setText(Text.text().substr(from, ui::offsetOf(Text.text(), selected.to()) - from));
  }
  if (replace && !FindText.text().empty()) {
    ReplaceText.focus();
  } else {
    FindText.focus();
  }
}

void EditorForm::FindClick() {
  showFind(false);
}

void EditorForm::ReplaceOpenClick() {
  showFind(true);
}

void EditorForm::FindCloseClick() {
  if (!findShown_) return;
  findShown_ = false;
  layOut(inside_);
  Text.select(Text.selection());  // back to the text, where the find left its caret
}

void EditorForm::FindTextChange() {
  // Found as it is typed, from where the last place found begins.
  const ui::TextSelection selected = Text.selection();
  const std::size_t from = ui::offsetOf(Text.text(), selected.from());
  const auto found = findNext(Text.text(), FindText.text(), from);
  if (!found) {
    if (!FindText.text().empty()) Status.setText(notFound(FindText.text()));
    return;
  }
  Text.select({ui::positionOf(Text.text(), found->offset),
               ui::positionOf(Text.text(), found->offset + found->length)},
              false);
  Status.setText("");
  showLineCalls();
}

void EditorForm::findAgain(bool forwards) {
  if (FindText.text().empty()) return showFind(false);
  const ui::TextSelection selected = Text.selection();
  const std::string& text = Text.text();
  const auto found = forwards
                         ? findNext(text, FindText.text(), ui::offsetOf(text, selected.to()))
                         : findPrevious(text, FindText.text(), ui::offsetOf(text, selected.from()));
  if (!found) {
    Status.setText(notFound(FindText.text()));
    return;
  }
  const ui::TextPosition at = ui::positionOf(text, found->offset);
  Text.select({at, ui::positionOf(text, found->offset + found->length)}, false);
  Status.setText(text::format(text::tr("Found on line %1$s."), at.line));
  showLineCalls();
}

void EditorForm::FindNextClick() {
  findAgain(true);
}

void EditorForm::FindPreviousClick() {
  findAgain(false);
}

void EditorForm::ReplaceClick() {
  if (!changeable()) return;
  const ui::TextSelection selected = Text.selection();
  const std::string& text = Text.text();
  const std::size_t from = ui::offsetOf(text, selected.from());
  const std::size_t to = ui::offsetOf(text, selected.to());
  // The place found is replaced, then the next one is found; elsewhere, the next is found first.
  const auto here = findNext(text, FindText.text(), from);
  if (here && here->offset == from && here->length == to - from) {
    const ui::TextPosition start = selected.from();
    const std::size_t end = from + ReplaceText.text().size();
    Text.replace({start,
                  selected.to(),
                  ReplaceText.text(),
                  {start, ui::positionOf(text.substr(0, from) + ReplaceText.text(), end)}});
    TextChange();
  }
  findAgain(true);
}

void EditorForm::ReplaceAllClick() {
  if (!changeable()) return;
  const Replaced replaced = replaceAll(Text.text(), FindText.text(), ReplaceText.text());
  if (replaced.count == 0) {
    Status.setText(notFound(FindText.text()));
    return;
  }
  // One step, which Undo takes back whole.
  const ui::TextPosition caret = Text.cursor();
  const ui::TextPosition end = ui::positionOf(Text.text(), Text.text().size());
  const ui::TextPosition kept =
      std::min(caret, ui::positionOf(replaced.text, replaced.text.size()));
  Text.replace({{1, 1}, end, replaced.text, {kept, kept}});
  TextChange();
  Status.setText(text::format(
      text::trn("Replaced %1$s place.", "Replaced %1$s places.", replaced.count), replaced.count));
}

}  // namespace kel::editor
