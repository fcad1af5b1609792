#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

// The native parts of the plain components. Each widget is owned by its window (Qt's parent
// ownership), reads its component whenever that changes and detaches when it goes.
namespace kel::ui::qt {

class QtButton final : public QPushButton, public ComponentPeer {
 public:
  QtButton(Button& button, EventDispatcher& events, QWidget* window);
  ~QtButton() override;
  void changed() override;

 private:
  void showMenu();

  Button* button_;
  EventDispatcher* events_;
  std::vector<std::string> menuShown_;
};

class QtLabel final : public QLabel, public ComponentPeer {
 public:
  QtLabel(Label& label, QWidget* window);
  ~QtLabel() override;
  void changed() override;

 private:
  Label* label_;
};

class QtGroupBox final : public QGroupBox, public ComponentPeer {
 public:
  QtGroupBox(GroupBox& box, QWidget* window);
  ~QtGroupBox() override;
  void changed() override;

 private:
  GroupBox* box_;
};

// A timer is no widget; its window holds it. QTimer never queues up ticks: one that falls due
// while a handler runs comes once, after it.
class QtTimer final : public ComponentPeer {
 public:
  QtTimer(Timer& timer, EventDispatcher& events);
  ~QtTimer();
  QtTimer(const QtTimer&) = delete;
  QtTimer& operator=(const QtTimer&) = delete;
  void changed() override;

 private:
  Timer* timer_;
  QTimer native_;
};

}  // namespace kel::ui::qt
