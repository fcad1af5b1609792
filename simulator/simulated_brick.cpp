#include "simulator/simulated_brick.h"

#include <array>
#include <chrono>
#include <exception>
#include <new>
#include <string>

#include "brick_interface/events.h"
#include "brick_interface/identity.h"
#include "engine/brick_error.h"
#include "platform/text/translate.h"
#include "simulator/description.h"
#include "simulator/error_source.h"

namespace kel::sim {

// One call from outside: catches the brick up with the site on the way in, and reports what
// changed on the way out. Keeps the control alive meanwhile, since a sink it calls may drop the
// last reference its client holds.
class SimulatedBrick::Call {
 public:
  explicit Call(SimulatedBrick& control)
      : control_(control), alive_(com::ComPtr<com::Dispatch>::retain(&control)) {
    if (control_.depth_++ == 0) control_.catchUp();
  }
  ~Call() {
    if (--control_.depth_ == 0) control_.settle();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  SimulatedBrick& control_;
  com::ComPtr<com::Dispatch> alive_;
};

// The debugging interface: a dispatch interface of its own, so that its calls neither mix with
// the control's nor go to the call trace. It holds the control while anyone holds it.
class SimulatedBrick::Debugging final : public com::Object<com::Dispatch> {
 public:
  explicit Debugging(SimulatedBrick& control)
      : control_(com::ComPtr<com::Dispatch>::retain(&control)), brick_(control) {}

  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) override {
    return brick_.invokeDebugging(member, kind, args, result, excep);
  }

 protected:
  void* findInterface(const com::Iid& id) override {
    return id == brick_interface::debugger::kIid ? static_cast<com::Dispatch*>(this) : nullptr;
  }

 private:
  com::ComPtr<com::Dispatch> control_;
  SimulatedBrick& brick_;
};

SimulatedBrick::SimulatedBrick() {
  brick_.setListener(this);
}

SimulatedBrick::~SimulatedBrick() {
  brick_.setListener(nullptr);
}

com::HResult SimulatedBrick::queryInterface(const com::Iid& id, void** out) {
  if (id != brick_interface::debugger::kIid) return Object::queryInterface(id, out);
  if (!out) return com::hr::pointer;
  *out = nullptr;
  try {
    *out = static_cast<com::Dispatch*>(com::makeObject<Debugging>(*this).detach());
  } catch (const std::bad_alloc&) {
    return com::hr::outOfMemory;
  }
  return com::hr::ok;
}

com::HResult SimulatedBrick::invokeDebugging(com::DispId member, com::InvokeKind kind,
                                             std::span<const com::Variant> args,
                                             com::Variant* result, com::ExcepInfo* excep) {
  Call call(*this);
  return debugging_.invoke(member, kind, args, result, excep,
                           site_ ? site_->now() : VirtualClock::Real{});
}

void* SimulatedBrick::findInterface(const com::Iid& id) {
  if (id == brick_interface::kDSpiritIid) return static_cast<com::Dispatch*>(this);
  return nullptr;
}

com::HResult SimulatedBrick::invoke(com::DispId member, com::InvokeKind kind,
                                    std::span<const com::Variant> args, com::Variant* result,
                                    com::ExcepInfo* excep) {
  Call call(*this);
  const com::HResult code = adapter_.invoke(member, kind, args, result, excep);
  runtime_.trace().record(brick_.now(), member, kind, args, code, result, excep);
  return code;
}

com::HResult SimulatedBrick::load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) {
  try {
    if (loaded_) {
      throw BrickError(Message("The brick control has loaded its saved state already."));
    }
    data_ = parseSavedState(block);
    loaded_ = true;
    return com::hr::ok;
  } catch (const std::exception& error) {
    if (excep) {
      *excep = {};
      excep->description = text::said(error);
      excep->source = std::string(kErrorSource);
    }
    return com::hr::exception;
  }
}

com::HResult SimulatedBrick::advise(const com::Iid& eventIid, com::Dispatch* sink,
                                    std::uint32_t* cookie) {
  if (!sink || !cookie) return com::hr::pointer;
  if (eventIid != brick_interface::kDSpiritEventsIid) return com::hr::noInterface;
  *cookie = sinks_.add(com::ComPtr<com::Dispatch>::retain(sink));
  return com::hr::ok;
}

com::HResult SimulatedBrick::unadvise(std::uint32_t cookie) {
  return sinks_.remove(cookie) ? com::hr::ok : com::hr::invalidArg;
}

void SimulatedBrick::setSite(view::SiteServices* site) {
  site_ = site;
  wakeAsked_.reset();
  shown_.reset();
  if (!site_) return;
  // The brick's clock goes on from where it stands; from now on it follows the site's.
  runtime_.anchorClock(site_->now());
  Call call(*this);
}

void SimulatedBrick::paint(view::Painter& painter, view::Size size) {
  paintedSize_ = size;
  paintPicture(painter, size, pictureOf(brick_));
}

void SimulatedBrick::mousePress(view::Point at, view::MouseButton button) {
  if (button != view::MouseButton::left) return;
  Call call(*this);
  const Hit hit = hitTest(at, paintedSize_);
  switch (hit.zone) {
    case Hit::Zone::nothing:
      break;
    case Hit::Zone::power:
      brick_.switchPower(!brick_.powered());
      break;
    case Hit::Zone::input:
      switch (brick_.state().input(hit.input).kind()) {
        case SensorKind::light: {
          const int level = brick_.state().input(hit.input).lightLevel();
          brick_.setLightLevel(hit.input, level + (hit.upperHalf ? 10 : -10));
          break;
        }
        case SensorKind::touch:
        case SensorKind::none:
          // A touch sensor on an input set up as none still closes its contact: the raw reading
          // goes to 0 while it is held, so that a pupil who forgot the setup sees why.
          brick_.pressTouch(hit.input, true);
          heldInput_ = hit.input;
          break;
      }
      break;
  }
}

void SimulatedBrick::mouseRelease(view::Point, view::MouseButton button) {
  if (button != view::MouseButton::left || !heldInput_) return;
  Call call(*this);
  brick_.pressTouch(*heldInput_, false);
  heldInput_.reset();
}

void SimulatedBrick::mouseDoubleClick(view::Point at, view::MouseButton button) {
  // The power switch and the inputs act on every click, so a quick second click is one more
  // click there; the outputs and the display do nothing on a click and open the panel instead.
  if (hitTest(at, paintedSize_).zone != Hit::Zone::nothing) return mousePress(at, button);
  if (button == view::MouseButton::left) open();
}

void SimulatedBrick::wake() {
  wakeAsked_.reset();
  Call call(*this);
}

void SimulatedBrick::open() {
  if (opener_) opener_->openPanel(runtime_);
}

std::string SimulatedBrick::accessibleDescription() const {
  return describe(pictureOf(brick_));
}

void SimulatedBrick::brickChanged() {
  // A change from inside one of our own calls is reported when that call ends; one made through
  // BrickAccess is reported now, as a call of its own.
  if (depth_ > 0) return;
  Call call(*this);
}

std::uint64_t SimulatedBrick::faceRevision() const {
  // The face shows power and link, the program, whether tasks run, the outputs and the inputs;
  // not where a task stands.
  const BrickRevisions& moved = brick_.revisions();
  return moved.state + moved.running + moved.programs + moved.power;
}

void SimulatedBrick::catchUp() {
  if (site_) runtime_.follow(site_->now());
}

void SimulatedBrick::report(const Change& change) {
  switch (change.kind) {
    case Change::Kind::input: {
      const std::array args{com::Variant::i2(change.number), com::Variant::i2(change.value)};
      sinks_.fire(brick_interface::dispid(brick_interface::Event::OnInputChange), args);
      break;
    }
    case Change::Kind::variable: {
      const std::array args{com::Variant::i2(change.number), com::Variant::i2(change.value)};
      sinks_.fire(brick_interface::dispid(brick_interface::Event::OnVariableChange), args);
      break;
    }
    case Change::Kind::download: {
      const std::array args{com::Variant::i2(change.value), com::Variant::i2(change.number)};
      sinks_.fire(brick_interface::dispid(brick_interface::Event::OnDownloadDone), args);
      break;
    }
  }
}

void SimulatedBrick::settle() {
  ++depth_;  // a sink calling back is served, and reports its own changes when it returns
  for (auto changes = brick_.takeChanges(); !changes.empty(); changes = brick_.takeChanges()) {
    for (const Change& change : changes) report(change);
  }
  --depth_;
  runtime_.notify();
  if (!site_) return;
  if (const std::uint64_t now = faceRevision(); shown_ != now) {
    shown_ = now;
    site_->invalidate();
    site_->descriptionChanged();
  }
  const auto due = brick_.nextDue();
  const auto when = due ? runtime_.clock().realAt(*due) : std::nullopt;
  if (when && when != wakeAsked_) {
    wakeAsked_ = when;
    site_->wakeAt(*when);
  }
}

}  // namespace kel::sim
