#include "platform/ui/qt/qt_text_field.h"

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

QtTextField::QtTextField(TextField& field, EventDispatcher& events, QWidget* window)
    : QLineEdit(window), field_(&field) {
  setObjectName(toQString(field.name()));
  setAccessibleName(toQString(field.accessibleName()));
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QLineEdit::textEdited, this,
          [this, &events](const QString& text) { field_->edited(text.toStdString(), events); });
  connect(this, &QLineEdit::returnPressed, this, [this, &events] { field_->entered(events); });
  focusSeen_ = field.focusRevision();
  changed();
  field_->setPeer(this);
}

QtTextField::~QtTextField() {
  field_->setPeer(nullptr);
}

void QtTextField::changed() {
  place(*this, *field_);
  setAccessibleName(toQString(field_->accessibleName()));
  if (textSeen_ != field_->textRevision()) {
    textSeen_ = field_->textRevision();
    setText(toQString(field_->text()));
  }
  if (focusSeen_ != field_->focusRevision()) {
    focusSeen_ = field_->focusRevision();
    setFocus(Qt::OtherFocusReason);
    selectAll();
  }
}

}  // namespace kel::ui::qt
