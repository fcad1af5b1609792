/*
 * Finds the Qt widgets behind a form, and its error boxes, by walking the application's top-level
 * widgets.
 */
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <string_view>
#include <vector>

namespace kel::test {

// The top-level window the Qt layer made for the form `name`.
inline QWidget* qtWindow(std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == wanted && !qobject_cast<QMessageBox*>(widget)) return widget;
  return nullptr;
}

// A box with a parent is listed too, since a dialog is a window of its own; a closed box not yet
// deleted fails isVisible().
inline std::vector<QMessageBox*> visibleMessageBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
      boxes.push_back(box);
  return boxes;
}

}  // namespace kel::test
