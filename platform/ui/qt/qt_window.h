#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_commands.h"
#include "platform/ui/qt/qt_components.h"
#include "platform/ui/toolkit.h"

namespace kel::ui::qt {

// A form's top-level window with a widget for every component, made in creation order so
// that later ones lie above earlier ones, and the tab chain of the definition.
class QtFormWindow final : public QWidget, public WindowPeer {
 public:
  QtFormWindow(Form& form, EventDispatcher& events, std::function<void(QtFormWindow&)> closed);
  ~QtFormWindow() override;

  void show() override;
  void captionChanged() override;
  void saveImage(const std::string& path) override;
  view::Rect frame() const override;
  view::Rect screenArea() const override;
  void setFrame(view::Rect frame) override;
  view::Size outerSize(view::Size inside) const override;
  view::Point toScreen(view::Point inside) const override;
  void requestClose() override;
  void minimumSizeChanged() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void build(Form& form, EventDispatcher& events);
  void tieLabels(Form& form);
  void chainTabs(Form& form);
  void fitFrame();
  QSize frameExtra() const;

  QSize outer_;
  Form* form_;

 public:
  const Form& form() const noexcept { return *form_; }
  EventDispatcher* events_;
  QtCommands commands_;
  bool fitted_ = false;
  std::function<void(QtFormWindow&)> closed_;
  std::vector<std::unique_ptr<QtTimer>> timers_;
};

}  // namespace kel::ui::qt
