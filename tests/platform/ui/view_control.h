/*
 * Provides a control that writes down what its site does to it, by counting calls or storing their
 * arguments, in public fields that a test reads afterwards. The site handed over in setSite is
 * also where wake() gets its time from. ViewControlClass registers a factory that returns the one
 * control it made at construction, so whatever a host does to the control it created shows in the
 * instance the test holds.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/object.h"
#include "platform/error/error.h"
#include "platform/view/view_object.h"

namespace kel::test {

// A control with a view that records what its site asks of it and paints one rectangle.
class ViewControl final : public com::Object<view::ViewObject> {
 public:
  static constexpr com::Clsid clsid = com::Guid::literal("{0C6B8E11-5D2A-4F70-9E3B-1A2B3C4D5E6F}");

  void setSite(view::SiteServices* site) override {
    site_ = site;
    ++siteChanges;
  }
  void paint(view::Painter& painter, view::Size size) override {
    // Throws before anything is drawn or counted, so a failed paint leaves paints and paintedSize
    // as they were.
    if (!paintFailure.empty()) throw kel::Error(paintFailure);
    painter.fillRect({0, 0, size.width, size.height}, fill);
    paintedSize = size;
    ++paints;
  }
  void mousePress(view::Point at, view::MouseButton button) override {
    events.push_back({"press", at, button});
  }
  void mouseRelease(view::Point at, view::MouseButton button) override {
    events.push_back({"release", at, button});
  }
  void mouseDoubleClick(view::Point at, view::MouseButton button) override {
    events.push_back({"double", at, button});
  }
  void wake() override {
    // Without a site there is no clock to ask; a default time point is stored then, so that the
    // length of the list still counts the calls.
    wakes.push_back(site_ ? site_->now() : view::SiteServices::Clock::time_point{});
  }
  void open() override { ++opens; }
  std::string accessibleDescription() const override { return description; }

  view::SiteServices* site() const noexcept { return site_; }

  struct MouseEvent {
    std::string what;
    view::Point at;
    view::MouseButton button;
  };
  view::Color fill{200, 30, 40};
  std::string description = "Brick idle";
  std::string paintFailure;  // when set, every paint throws this text
  int siteChanges = 0;
  int paints = 0;
  int opens = 0;
  view::Size paintedSize;
  std::vector<MouseEvent> events;
  std::vector<view::SiteServices::Clock::time_point> wakes;

 private:
  // Not owned: replaced by each setSite call and null before the first.
  view::SiteServices* site_ = nullptr;
};

// A registry that hands out one ViewControl, so that a test can look into it.
struct ViewControlClass {
  ViewControlClass() : control(com::makeObject<ViewControl>()) {
    // The factory captures this, so the struct must stay where it was built for as long as the
    // registry may be asked for the control.
    registry.add(ViewControl::clsid, [this] {
      return com::ComPtr<com::Unknown>::retain(static_cast<view::ViewObject*>(control.get()));
    });
  }
  com::ClassRegistry registry;
  com::ComPtr<ViewControl> control;
};

}  // namespace kel::test
