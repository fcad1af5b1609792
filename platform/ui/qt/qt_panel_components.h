#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_list.h"
#include "platform/ui/toggle.h"

// The native parts of the components a second window such as a panel needs. Like the plain
// ones, each widget is owned by its window, reads its component on every change and detaches
// when it goes.
namespace kel::ui::qt {

class QtSlider final : public QSlider, public ComponentPeer {
 public:
  QtSlider(Slider& slider, EventDispatcher& events, QWidget* window);
  ~QtSlider() override;
  void changed() override;

 private:
  Slider* slider_;
  bool reading_ = false;  // set while the widget takes the component's value
};

class QtToggle final : public QCheckBox, public ComponentPeer {
 public:
  QtToggle(Toggle& toggle, EventDispatcher& events, QWidget* window);
  ~QtToggle() override;
  void changed() override;

 private:
  Toggle* toggle_;
  bool reading_ = false;
};

class QtHoldButton final : public QPushButton, public ComponentPeer {
 public:
  QtHoldButton(HoldButton& button, EventDispatcher& events, QWidget* window);
  ~QtHoldButton() override;
  void changed() override;

 private:
  HoldButton* button_;
};

class QtCanvas final : public QWidget, public ComponentPeer {
 public:
  QtCanvas(Canvas& canvas, EventDispatcher& events, QWidget* window);
  ~QtCanvas() override;
  void changed() override;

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

class QtTextList final : public QListWidget, public ComponentPeer {
 public:
  QtTextList(TextList& list, EventDispatcher& events, QWidget* window);
  ~QtTextList() override;
  void changed() override;

 private:
  TextList* list_;
};

}  // namespace kel::ui::qt
