#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/ui/control_host.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui::qt {

// The place on the window where a hosted control shows itself: it paints the control through
// a Painter, passes it presses and releases of the mouse, wakes it when it asked to be woken
// and tells accessibility clients what the control says it shows.
class QtSite final : public QWidget, public view::SiteServices {
 public:
  QtSite(ControlHost& host, EventDispatcher& events, QWidget* window);
  ~QtSite() override;

  Clock::time_point now() const override { return Clock::now(); }
  void invalidate() override { update(); }
  void wakeAt(Clock::time_point when) override;
  void descriptionChanged() override;

  // Asks the hosted control to open, as Enter, Space or the accessible action "Open panel" does.
  void requestOpen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refreshDescription();

  ControlHost* host_;
  EventDispatcher* events_;
  QTimer wake_;
};

}  // namespace kel::ui::qt
