#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace kel::test {

// A person's quick double-click as a widget receives it: press, release, then the double-click
// in place of the second press (Qt does not deliver that press), then its release. QTest's own
// mouseDClick sends the double-click event alone.
inline void doubleClick(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

}  // namespace kel::test
