#include "platform/ui/qt/qt_spoken.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

namespace {

class SpokenSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  SpokenSlider(QAbstractSlider* widget, const Slider& slider)
      : QAccessibleWidget(widget, QAccessible::Slider), widget_(widget), slider_(&slider) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return slider_->accessibleValue().empty() ? QString::number(widget_->value())
                                                : toQString(slider_->accessibleValue());
    }
    return QAccessibleWidget::text(kind);
  }
  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  QVariant currentValue() const override { return widget_->value(); }
  // A reader's move is a person's: it comes back as the slider's change.
  void setCurrentValue(const QVariant& value) override { widget_->setValue(value.toInt()); }
  QVariant maximumValue() const override { return widget_->maximum(); }
  QVariant minimumValue() const override { return widget_->minimum(); }
  QVariant minimumStepSize() const override { return widget_->singleStep(); }

 private:
  QAbstractSlider* widget_;
  const Slider* slider_;
};

class NamedLabel final : public QAccessibleWidget {
 public:
  explicit NamedLabel(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return label_->text();
    return QAccessibleWidget::text(kind);
  }

 private:
  QLabel* label_;
};

class SpokenCanvas final : public QAccessibleWidget {
 public:
  SpokenCanvas(QWidget* widget, const Canvas& canvas)
      : QAccessibleWidget(widget), canvas_(&canvas) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) return toQString(canvas_->accessibleText());
    return QAccessibleWidget::text(kind);
  }

 private:
  const Canvas* canvas_;
};

}  // namespace

QString spokenName(const Component& component, const QString& own) {
  return component.accessibleName().empty() ? own : toQString(component.accessibleName());
}

void speakSlider(QWidget& widget, const Slider& slider) {
  auto* native = qobject_cast<QAbstractSlider*>(&widget);
  if (!native) return;
  QAccessible::registerAccessibleInterface(
      new SpokenSlider(native, slider));  // NOLINT(cppcoreguidelines-owning-memory)
}

void speakNamedLabel(QWidget& widget) {
  auto* label = qobject_cast<QLabel*>(&widget);
  if (!label) return;
  QAccessible::registerAccessibleInterface(
      new NamedLabel(label));  // NOLINT(cppcoreguidelines-owning-memory)
}

void speakCanvas(QWidget& widget, const Canvas& canvas) {
  QAccessible::registerAccessibleInterface(
      new SpokenCanvas(&widget, canvas));  // NOLINT(cppcoreguidelines-owning-memory)
}

void canvasWordsChanged(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace kel::ui::qt
