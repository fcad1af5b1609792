#pragma once

#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui::qt {

// A canvas: a widget that its component paints through a view painter and that hands on keys,
// the wheel and the mouse; a reader gets its words from its accessible view, which asks the
// component for them.
class QtCanvas final : public QWidget, public ComponentPeer {
 public:
  QtCanvas(Canvas& canvas, EventDispatcher& events, QWidget* window);
  ~QtCanvas() override;
  void changed() override;
  const Canvas& component() const noexcept { return *canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Canvas* canvas_;
  EventDispatcher* events_;
  int wheelRest_ = 0;
};

}  // namespace kel::ui::qt
