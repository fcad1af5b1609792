#include "platform/ui/qt/qt_text_list.h"

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

QtTextList::QtTextList(TextList& list, EventDispatcher& events, QWidget* window)
    : QListWidget(window), list_(&list) {
  setObjectName(toQString(list.name()));
  setAccessibleName(toQString(list.accessibleName()));
  // A click, or Enter (and a double-click) on an item.
  const auto activate = [this, &events](const QListWidgetItem* item) {
    list_->activate(row(item), events);
  };
  connect(this, &QListWidget::itemClicked, this, activate);
  connect(this, &QListWidget::itemActivated, this, activate);
  setFocusPolicy(Qt::StrongFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  changed();
  list_->setPeer(this);
}

QtTextList::~QtTextList() {
  list_->setPeer(nullptr);
}

void QtTextList::changed() {
  place(*this, *list_);
  const auto& lines = list_->lines();
  // Rewritten in place, so that a reader's position in the list survives an update.
  while (count() > static_cast<int>(lines.size())) delete takeItem(count() - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString text = toQString(lines[i]);
    if (static_cast<int>(i) < count()) {
      if (item(static_cast<int>(i))->text() != text) item(static_cast<int>(i))->setText(text);
    } else {
      addItem(text);
    }
  }
}

}  // namespace kel::ui::qt
