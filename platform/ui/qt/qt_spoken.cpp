#include "platform/ui/qt/qt_spoken.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/ui/qt/qt_canvas.h"
#include "platform/ui/qt/qt_components.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_slider.h"

namespace kel::ui::qt {

namespace {

class SpokenSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SpokenSlider(QtSlider* widget)
      : QAccessibleWidget(widget, QAccessible::Slider), widget_(widget) {}

  QString text(QAccessible::Text kind) const override {
    const Slider& slider = widget_->component();
    if (kind == QAccessible::Value) {
      return slider.accessibleValue().empty() ? QString::number(widget_->value())
                                              : toQString(slider.accessibleValue());
    }
    return QAccessibleWidget::text(kind);
  }
  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  // A reader that reads numbers (AT-SPI's value) hears what a step stands for (the speed 10, not
  // the step 3), where the slider's steps stand for numbers.
  QVariant currentValue() const override { return number(widget_->value()); }
  // A reader's move is a person's: it comes back as the slider's change, to the step that stands
  // for the nearest number.
  void setCurrentValue(const QVariant& value) override {
    const auto& numbers = widget_->component().stepNumbers();
    if (numbers.empty()) return widget_->setValue(value.toInt());
    const auto nearest = std::min_element(numbers.begin(), numbers.end(), [&](int a, int b) {
      return std::abs(a - value.toInt()) < std::abs(b - value.toInt());
    });
    widget_->setValue(widget_->minimum() + static_cast<int>(nearest - numbers.begin()));
  }
  QVariant maximumValue() const override { return number(widget_->maximum()); }
  QVariant minimumValue() const override { return number(widget_->minimum()); }
  QVariant minimumStepSize() const override {
    return widget_->component().stepNumbers().empty() ? widget_->singleStep() : 1;
  }

 private:
  int number(int step) const {
    const auto& numbers = widget_->component().stepNumbers();
    const auto at = static_cast<std::size_t>(step - widget_->minimum());
    return at < numbers.size() ? numbers[at] : step;
  }

  QtSlider* widget_;
};

// A label read as text (AT-SPI's Text): what a reader reads of a static text is its text, not
// only its name. Its captions tie it to the label that names it (Qt's buddy, both ways).
class SpokenLabel final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SpokenLabel(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}

  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  // The label of this one comes from Qt's own look at the siblings; the one it labels is its
  // buddy, as Qt's own view of a label says.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && label_->buddy()) {
      if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label_->buddy()))
        related.append({buddy, QAccessible::Labelled});
    }
    return related;
  }

  // Shown whole and never selected: no selection, the cursor at its start.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}

  // Both views of the text: the widget's (name, description) and the Text interface's.
  using QAccessibleWidget::text;
  QString text(int start, int end) const override {
    const QString shown = label_->text();
    if (end < 0 || end > shown.size()) end = static_cast<int>(shown.size());
    start = std::clamp(start, 0, end);
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(label_->text().size()); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
  // Where a character is on the screen, the label's text laid out from its top left.
  QRect characterRect(int offset) const override {
    const QString shown = label_->text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(label_->font());
    const QPoint origin = label_->mapToGlobal(label_->contentsRect().topLeft());
    return {origin.x() + metrics.horizontalAdvance(shown.left(offset)), origin.y(),
            metrics.horizontalAdvance(shown.at(offset)), metrics.height()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    for (int offset = 0; offset < characterCount(); ++offset)
      if (characterRect(offset).contains(point)) return offset;
    return -1;
  }

 private:
  QLabel* label_;
};

// A canvas's description is its component's words, made as the reader asks for them.
class SpokenCanvas final : public QAccessibleWidget {
 public:
  explicit SpokenCanvas(QtCanvas* widget) : QAccessibleWidget(widget), widget_(widget) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) return toQString(widget_->component().accessibleText());
    return QAccessibleWidget::text(kind);
  }

 private:
  QtCanvas* widget_;
};

QAccessibleInterface* spokenView(const QString&, QObject* object) {
  // Qt's cache owns what this makes and drops it with the widget.
  if (auto* slider = dynamic_cast<QtSlider*>(object))
    return new SpokenSlider(slider);  // NOLINT(cppcoreguidelines-owning-memory)
  if (auto* label = dynamic_cast<QtLabel*>(object))
    return new SpokenLabel(label);  // NOLINT(cppcoreguidelines-owning-memory)
  if (auto* canvas = dynamic_cast<QtCanvas*>(object))
    return new SpokenCanvas(canvas);  // NOLINT(cppcoreguidelines-owning-memory)
  return nullptr;
}

}  // namespace

QString spokenName(const Component& component, const QString& own) {
  return component.accessibleName().empty() ? own : toQString(component.accessibleName());
}

void speakToReaders() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&spokenView); });
}

void canvasWordsChanged(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace kel::ui::qt
