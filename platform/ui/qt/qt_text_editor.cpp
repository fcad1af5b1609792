#include "platform/ui/qt/qt_text_editor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_text_colours.h"

namespace kel::ui::qt {

namespace {

constexpr int kFlagWidth = 14;  // the band at the left where breakpoints and the arrow stand
constexpr int kMarkWidth = 6;   // the band left of the numbers where a line's mark stands
constexpr QColor kBreakpoint{200, 30, 30};
constexpr QColor kArrow{230, 160, 0};

// The margin beside the text: a plain widget that the editor paints.
class Margin final : public QWidget {
 public:
  explicit Margin(QtTextEditor& editor) : QWidget(&editor), editor_(&editor) {}
  QSize sizeHint() const override { return {editor_->marginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paintMargin(event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) editor_->marginPressed(event->position().toPoint());
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      editor_->marginToolTip(static_cast<QHelpEvent*>(event));
      return true;
    }
    return QWidget::event(event);
  }

 private:
  QtTextEditor* editor_;
};

// The first local file among what is dragged, if any.
QString droppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

bool only(const QKeyEvent* event, Qt::KeyboardModifiers modifiers) {
  // The keypad's own modifier does not make Enter another key.
  return (event->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

}  // namespace

QtTextEditor::QtTextEditor(TextEditor& editor, EventDispatcher& events, QWidget* window)
    : QPlainTextEdit(window), editor_(&editor), events_(&events) {
  setObjectName(toQString(editor.name()));
  setAccessibleName(
      toQString(editor.accessibleName().empty() ? editor.name() : editor.accessibleName()));
  setFocusPolicy(Qt::StrongFocus);
  // Tab indents; Ctrl+Tab walks on to the next control (see keyPressEvent).
  setTabChangesFocus(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // The component keeps the history, the same on every toolkit.
  setUndoRedoEnabled(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  margin_ = new Margin(*this);  // NOLINT(cppcoreguidelines-owning-memory): a child widget
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns its highlighter
  colours_ = new QtTextColours(editor, document());
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { fitMargin(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int dy) {
    if (dy != 0) {
      margin_->scroll(0, dy);
    } else {
      margin_->update(0, area.y(), margin_->width(), area.height());
    }
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!reading_) editor_->changedTo(toPlainText().toStdString(), selection(), *events_);
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (textCursor().blockNumber() != currentLine_) {
      currentLine_ = textCursor().blockNumber();
      showMarks();  // the caret's line is marked behind the text
      margin_->update();
    }
    if (!reading_) editor_->selected(selection(), *events_);
  });
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
    if (!reading_) editor_->selected(selection(), *events_);
  });
  changed();
  fitMargin();
  editor_->setPeer(this);
}

QtTextEditor::~QtTextEditor() {
  editor_->setPeer(nullptr);
}

void QtTextEditor::changed() {
  reading_ = true;
  place(*this, *editor_);
  QFont fixed = font();
  if (fixed.styleHint() != QFont::TypeWriter || fixed.fixedPitch() == false) {
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setStretch(QFont::Unstretched);
    setFont(fixed);
    fitMargin();
  }
  if (isReadOnly() != editor_->readOnly()) setReadOnly(editor_->readOnly());
  if (styleSeen_ != editor_->styleRevision()) {
    styleSeen_ = editor_->styleRevision();
    showColours();
  }
  if (textSeen_ != editor_->textRevision()) {
    textSeen_ = editor_->textRevision();
    editSeen_ = editor_->editRevision();
    setPlainText(toQString(editor_->text()));
  } else if (editSeen_ != editor_->editRevision()) {
    // One edit behind takes that edit, so that the view and the caret stay where they are; more
    // (which the component never leaves) would take the whole text again.
    if (editor_->editRevision() - editSeen_ == 1) {
      takeEdit(editor_->lastEdit());
    } else {
      setPlainText(toQString(editor_->text()));
    }
    editSeen_ = editor_->editRevision();
  }
  if (selectionSeen_ != editor_->selectionRevision()) {
    selectionSeen_ = editor_->selectionRevision();
    showSelection();
  }
  if (marksSeen_ != editor_->marksRevision()) {
    marksSeen_ = editor_->marksRevision();
    showMarks();
    margin_->update();
  }
  if (const QString description = toQString(editor_->accessibleDescription());
      accessibleDescription() != description) {
    setAccessibleDescription(description);
  }
  reading_ = false;
}

void QtTextEditor::takeEdit(const TextEdit& edit) {
  QTextCursor cursor = cursorAt(edit.from);
  cursor.setPosition(cursorAt(edit.to).position(), QTextCursor::KeepAnchor);
  cursor.insertText(toQString(edit.text));
}

void QtTextEditor::showSelection() {
  const TextSelection wanted = editor_->selection();
  QTextCursor cursor = cursorAt(wanted.anchor);
  cursor.setPosition(cursorAt(wanted.caret).position(), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
  // The program moves the caret for a person (to a fault, say), who goes on typing there.
  if (editor_->focusOnSelect() && isVisible()) setFocus(Qt::OtherFocusReason);
}

void QtTextEditor::showColours() {
  const TextColours& colours = editor_->colours();
  QPalette shown = palette();
  shown.setColor(QPalette::Base, toQColor(colours.background));
  shown.setColor(QPalette::Text, toQColor(colours.text));
  setPalette(shown);
  colours_->rehighlight();
  showMarks();
}

void QtTextEditor::showMarks() {
  QList<QTextEdit::ExtraSelection> shown;
  QTextEdit::ExtraSelection line;
  line.format.setBackground(toQColor(editor_->colours().currentLine));
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = textCursor();
  line.cursor.clearSelection();
  shown.append(line);
  if (editor_->pausedLine() > 0) {
    QTextEdit::ExtraSelection paused;
    paused.format.setBackground(toQColor(editor_->colours().pausedLine));
    paused.format.setProperty(QTextFormat::FullWidthSelection, true);
    paused.cursor = cursorAt({editor_->pausedLine(), 1});
    shown.append(paused);
  }
  for (const TextMark& mark : editor_->marks()) {
    QTextEdit::ExtraSelection under;
    under.cursor = cursorAt(mark.at);
    const QTextBlock block = under.cursor.block();
    const int lineEnd = block.position() + block.length() - 1;
    int from = under.cursor.position();
    int to = std::min(lineEnd, cursorAt({mark.at.line, mark.at.column + mark.length}).position());
    // A mark at a line's end (something missing there) underlines the character before it; an
    // empty line has only its mark in the margin.
    if (to <= from) {
      if (from == block.position()) continue;
      from = std::min(from, lineEnd) - 1;
      to = from + 1;
    }
    under.cursor.setPosition(from);
    under.cursor.setPosition(to, QTextCursor::KeepAnchor);
    under.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    under.format.setUnderlineColor(toQColor(mark.colour));
    shown.append(under);
  }
  setExtraSelections(shown);
}

TextPosition QtTextEditor::positionOf(const QTextCursor& cursor) const {
  const QTextBlock block = cursor.block();
  return TextPosition{block.blockNumber() + 1,
                      codePoints(block.text(), cursor.positionInBlock()) + 1};
}

QTextCursor QtTextEditor::cursorAt(TextPosition at) const {
  QTextBlock block = document()->findBlockByNumber(std::max(at.line, 1) - 1);
  if (!block.isValid()) block = document()->lastBlock();
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + unitsOf(block.text(), std::max(at.column, 1) - 1));
  return cursor;
}

TextSelection QtTextEditor::selection() const {
  const QTextCursor cursor = textCursor();
  QTextCursor anchor = cursor;
  anchor.setPosition(cursor.anchor());
  return TextSelection{positionOf(anchor), positionOf(cursor)};
}

bool QtTextEditor::press(EditKey key) {
  return editor_->pressed(key, *events_);
}

void QtTextEditor::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    // Ctrl+Tab leaves the text as Tab leaves every other control; so does Tab in a text that
    // cannot be changed.
    if (control || !press(back ? EditKey::backtab : EditKey::tab))
      QWidget::focusNextPrevChild(!back);
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && only(event, Qt::NoModifier) &&
      press(EditKey::enter))
    return;
  if (key == Qt::Key_Backspace && only(event, Qt::NoModifier) && press(EditKey::backspace)) return;
  const bool redo =
      event->matches(QKeySequence::Redo) ||
      (control && key == Qt::Key_Y && only(event, Qt::ControlModifier)) ||
      (control && key == Qt::Key_Z && only(event, Qt::ControlModifier | Qt::ShiftModifier));
  if (redo) {
    press(EditKey::redo);
    return;
  }
  if (event->matches(QKeySequence::Undo)) {
    press(EditKey::undo);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void QtTextEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The toolkit's own Undo and Redo know nothing of the text's history: they stand for it.
  for (QAction* action : menu->actions()) {
    const bool undo = action->objectName() == QLatin1String("edit-undo");
    if (!undo && action->objectName() != QLatin1String("edit-redo")) continue;
    action->setEnabled(!editor_->readOnly() && (undo ? editor_->canUndo() : editor_->canRedo()));
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this,
            [this, undo] { press(undo ? EditKey::undo : EditKey::redo); });
  }
  menu->popup(event->globalPos());
}

bool QtTextEditor::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string words = editor_->markText(positionOf(cursorForPosition(help->pos())));
    if (words.empty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), toQString(words), viewport());
    }
    return true;
  }
  return QPlainTextEdit::viewportEvent(event);
}

void QtTextEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (editor_->takesFiles() && !droppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(event);
}

void QtTextEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (editor_->takesFiles() && !droppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(event);
}

void QtTextEditor::dropEvent(QDropEvent* event) {
  const QString file = droppedFile(event->mimeData());
  if (editor_->takesFiles() && !file.isEmpty()) {
    event->acceptProposedAction();
    editor_->dropped(file.toStdString(), *events_);
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

int QtTextEditor::marginWidth() const {
  const int digits = std::max(3, static_cast<int>(QString::number(blockCount()).size()));
  return kFlagWidth + kMarkWidth + 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void QtTextEditor::marginPressed(QPoint at) {
  const QTextCursor line = cursorForPosition(QPoint(0, at.y()));
  editor_->marginClicked(line.blockNumber() + 1, *events_);
}

void QtTextEditor::fitMargin() {
  setViewportMargins(marginWidth(), 0, 0, 0);
  const QRect inside = contentsRect();
  margin_->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void QtTextEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitMargin();
}

void QtTextEditor::paintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  const int current = textCursor().blockNumber();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int right = margin_->width() - 4;
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      const int line = block.blockNumber() + 1;
      paintFlags(painter, line, top, height);
      const auto marks = editor_->marksOn(line);
      if (!marks.empty()) {
        // The line's first mark in its colour, level with the line's text.
        painter.fillRect(kFlagWidth + 1, top + 2, kMarkWidth - 2, std::max(height - 4, 2),
                         toQColor(marks.front().colour));
      }
      QFont numberFont = font();
      numberFont.setBold(block.blockNumber() == current);
      painter.setFont(numberFont);
      painter.setPen(palette().color(block.blockNumber() == current ? QPalette::WindowText
                                                                    : QPalette::PlaceholderText));
      painter.drawText(kFlagWidth + kMarkWidth, top, right - kFlagWidth - kMarkWidth, height,
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
    block = block.next();
    top += height;
  }
}

// A breakpoint's dot (a ring where it has a condition) and, over it, the arrow of the line a
// paused run is about to run.
void QtTextEditor::paintFlags(QPainter& painter, int line, int top, int height) const {
  const int size = std::min(kFlagWidth - 4, std::max(height - 4, 4));
  const QRect dot(2, top + (height - size) / 2, size, size);
  const auto& flags = editor_->breakpoints();
  const auto flag = std::ranges::find(flags, line, &LineFlag::line);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (flag != flags.end()) {
    painter.setPen(QPen(kBreakpoint, 2));
    painter.setBrush(flag->conditional ? QBrush(Qt::white) : QBrush(kBreakpoint));
    painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
  }
  if (line == editor_->pausedLine()) {
    const QPoint arrow[] = {{dot.left(), dot.top()}, {dot.right() + 1, dot.center().y()},
                            {dot.left(), dot.bottom()}};
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kArrow);
    painter.drawPolygon(arrow, 3);
  }
  painter.restore();
}

void QtTextEditor::marginToolTip(QHelpEvent* event) {
  const QTextCursor at = cursorForPosition(QPoint(0, event->pos().y()));
  const std::string words = editor_->lineMarkText(at.blockNumber() + 1);
  if (words.empty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(event->globalPos(), toQString(words), margin_);
  }
}

}  // namespace kel::ui::qt
