#include "panel/panel_form.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "engine/time_text.h"
#include "panel/brick_view.h"
#include "panel/hand_control_names.h"
#include "panel/panel_definition.h"
#include "panel/panel_layout.h"
#include "panel/panel_tool_tips.h"
#include "panel/timeline_file.h"
#include "platform/ui/beside_owner.h"
#include "platform/ui/beside_placement.h"

namespace kel::panel {

namespace {

constexpr auto kScrollStep = std::chrono::seconds(1);

const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the panel hosts no control of its own
  return registry;
}

}  // namespace

PanelForm::PanelForm(ui::Application& application, PanelModel& model)
    : Form(application, noControls(), definition::kPanel), model_(model) {
  Speed.setRange(0, static_cast<int>(sim::VirtualClock::kSpeeds.size()) - 1);
  Speed.setAccessibleName("Speed");
  Speed.setStepNumbers({sim::VirtualClock::kSpeeds.begin(), sim::VirtualClock::kSpeeds.end()});
  setOnClose([this] { closed(); });
  setMinimumSize(kMinimumInside);
  setOnResize([this](view::Size inside) { layOut(inside); });
  applyToolTips(*this, panelToolTips());

  const sim::Brick& brick = model_.brick();
  Brick.setPaint(
      [&brick](view::Painter& painter, view::Size size) { paintBrickView(painter, size, brick); });
  Program.setPaint([this](view::Painter& painter, view::Size size) {
    paintProgram(painter, size, lines_, firstLine_);
  });
  Program.setOnKey([this](ui::CanvasKey key) { programKey(key); });
  Program.setOnWheel([this](int notches, bool) { scrollProgram(-3 * notches); });
  Program.setOnMouse([this](ui::CanvasMouse, view::Point at) {
    const view::Rect r = Program.bounds();
    if (const auto first = scrollBarAt(at, {r.width, r.height}, lines_.size())) {
      firstLine_ = *first;
      Program.refresh();
    }
  });
  Timeline.setPaint([this](view::Painter& painter, view::Size size) {
    const auto now = model_.brick().now();
    const auto start = model_.runtime().history().start();
    paintTimeline(painter, size, model_.runtime().history(), window_.begin(now, start),
                  window_.end(now, start), now);
    // Under the names: whether it follows the clock, and the clock's time.
    const view::Rect corner{0, size.height - kTimelineAxisHeight, kTimelineLabelWidth,
                            kTimelineAxisHeight};
    painter.text(corner, timelineCorner(window_.following(), now),
                 window_.following() ? view::Color{0, 110, 0} : view::Color{170, 60, 0}, 10,
                 view::TextAlign::left);
  });
  Timeline.setOnKey([this](ui::CanvasKey key) { timelineKey(key); });
  // Ctrl and the wheel zoom; the wheel alone and a drag move the window along the time.
  Timeline.setOnWheel([this](int notches, bool control) {
    if (control) {
      window_.zoom(notches);
    } else {
      window_.scroll(-notches * window_.span() / 5, model_.runtime().history(),
                     model_.brick().now());
    }
    refresh();
  });
  Timeline.setOnMouse([this](ui::CanvasMouse what, view::Point at) {
    if (what == ui::CanvasMouse::press) dragFrom_ = at.x;
    if (what != ui::CanvasMouse::drag || !dragFrom_) return;
    const int plot = std::max(1, Timeline.bounds().width - kTimelineLabelWidth);
    const auto by = window_.span() * (*dragFrom_ - at.x) / plot;
    dragFrom_ = at.x;
    window_.scroll(by, model_.runtime().history(), model_.brick().now());
    refresh();
  });
}

PanelForm::~PanelForm() {
  model_.setObserver(nullptr);
  // Still open as the program ends: it opens there next time too.
  if (listening_) {
    try {
      savePlace();
    } catch (const std::exception& error) {
      std::cerr << application().title() << ": " << error.what() << '\n';
    }
  }
}

void PanelForm::open(const ui::Form* owner) {
  if (!listening_) {
    model_.setObserver(this);
    listening_ = true;
    refresh();
  }
  if (!placed_) {
    placed_ = true;
    place(owner);
  }
  show();
}

void PanelForm::place(const ui::Form* owner) {
  ui::WindowPeer& window = realise();
  const view::Size minimum = window.outerSize(kMinimumInside);
  if (const auto saved = application().toolkit().setting(kPlaceSetting)) {
    if (const auto at = ui::parsePlace(*saved)) {
      window.setFrame({at->left, at->top, std::max(at->width, minimum.width),
                       std::max(at->height, minimum.height)});
      return;
    }
  }
  if (owner) ui::placeBesideOwner(window, *owner, kMinimumInside);
}

void PanelForm::savePlace() {
  if (const ui::WindowPeer* shown = window()) {
    application().toolkit().saveSetting(kPlaceSetting, ui::placeText(shown->frame()));
  }
}

void PanelForm::closed() {
  model_.setObserver(nullptr);
  listening_ = false;
  Refresh.setEnabled(false);
  savePlace();
}

void PanelForm::layOut(view::Size inside) {
  for (const PartPlace& part : layoutPanel(inside)) {
    ui::Component& component = this->component<ui::Component>(part.name);
    if (component.bounds() != part.place) component.setBounds(part.place);
  }
}

void PanelForm::runtimeChanged() {
  if (!Refresh.enabled()) Refresh.setEnabled(true);
}

void PanelForm::RefreshTimer() {
  Refresh.setEnabled(false);
  refresh();
}

void PanelForm::refresh() {
  const sim::Brick& brick = model_.brick();
  Brick.setAccessibleText(brickViewText(brick));
  Brick.refresh();

  lines_ = programLines(model_.program(), model_.endNotes());
  firstLine_ = std::min(firstLine_, lines_.empty() ? 0 : lines_.size() - 1);
  // The running line comes into view each time it moves; in between a person may look elsewhere.
  const auto running = std::ranges::find_if(lines_, [](const auto& line) { return line.current; });
  const std::optional<std::size_t> current =
      running == lines_.end() ? std::nullopt
                              : std::optional(static_cast<std::size_t>(running - lines_.begin()));
  if (current && current != runningLine_) {
    const view::Rect r = Program.bounds();
    firstLine_ = bringIntoView(firstLine_, *current, programLinesShown({r.width, r.height}));
  }
  runningLine_ = current;
  Program.setAccessibleText(programText(lines_));
  Program.refresh();

  const auto now = brick.now();
  const auto start = model_.runtime().history().start();
  // A reader hears the live clock as the corner shows it.
  Timeline.setAccessibleText((window_.following()
                                  ? "Following the clock, " + timelineCorner(true, now) + ". "
                                  : std::string("Scrolled back. ")) +
                             timelineText(model_.runtime().history(), window_.begin(now, start),
                                          std::min(window_.end(now, start), now)));
  Timeline.refresh();
  Note.setText(model_.endNotes().empty() ? std::string() : model_.endNotes().front().text());

  const sim::VirtualClock& clock = model_.runtime().clock();
  Pause.setChecked(clock.paused());
  Speed.setValue(static_cast<int>(clock.speedIndex()));
  SpeedLabel.setText("Speed: " + std::to_string(clock.speed()) + "x");
  // The slider's steps stand for speeds; a reader hears the speed, not the step.
  Speed.setAccessibleValue(std::to_string(clock.speed()) + "x");
  for (int input = 0; input < 3; ++input) refreshInput(input);

  const sim::CallTrace& calls = model_.runtime().trace();
  std::vector<std::string> trace;
  trace.reserve(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) trace.push_back(calls[i].text());
  Trace.setLines(std::move(trace));
}

void PanelForm::refreshInput(int input) {
  const auto at = static_cast<std::size_t>(input);
  const sim::Input& in = model_.brick().state().input(input);
  const HandControl control = handControlFor(in.kind());
  std::string text = "Input " + std::to_string(input + 1) + ": " +
                     std::string(sim::sensorKindName(in.kind())) + ", reads " +
                     std::to_string(in.value());
  presses[at]->setEnabled(control == HandControl::touch);
  presses[at]->setAccessibleName(pressName(input, in.kind()));
  heldToggles[at]->setEnabled(control == HandControl::touch);
  heldToggles[at]->setAccessibleName(heldName(input, in.kind()));
  heldToggles[at]->setChecked(model_.held(input));
  ui::Slider& slider = *levels[at];
  // A touch input has no level at all: no slider rather than one that is there but never moves.
  slider.setVisible(control != HandControl::touch);
  slider.setEnabled(control != HandControl::touch);
  slider.setAccessibleName(levelName(input, in.kind()));
  if (control == HandControl::light) {
    slider.setRange(0, 100);
    slider.setValue(in.lightLevel());
    slider.setAccessibleValue(std::to_string(in.lightLevel()) + " %");
    text += ", light " + std::to_string(in.lightLevel()) + " %";
  } else {
    slider.setRange(0, sim::kRawLevelMax);
    slider.setValue(in.rawLevel());
    slider.setAccessibleValue(std::to_string(in.rawLevel()));
  }
  inputLabels[at]->setText(text);
}

void PanelForm::PauseChange() {
  if (Pause.checked()) {
    model_.runtime().pause(application().toolkit().now());
  } else {
    model_.runtime().resume(application().toolkit().now());
  }
  refresh();
}

void PanelForm::StepClick() {
  const auto due = model_.runtime().step(application().toolkit().now());
  refresh();
  // Stays until the panel shows the next change, so that a click that did nothing says why.
  if (!due) Note.setText("Step: nothing is due, no task is running.");
}

void PanelForm::SpeedChange() {
  const auto index = static_cast<std::size_t>(Speed.value());
  model_.runtime().setSpeed(sim::VirtualClock::kSpeeds.at(index), application().toolkit().now());
  refresh();
}

void PanelForm::ResetClick() {
  model_.reset();
  refresh();
}

void PanelForm::CopyTraceClick() {
  std::string text;
  for (const std::string& line : Trace.lines()) text += line + "\n";
  application().toolkit().copyText(text);
}

void PanelForm::SaveCsvClick() {
  application().toolkit().askSavePath(
      window(), "Save the timeline as CSV", "timeline.csv", [this](const std::string& path) {
        events().deliver([this, path] { saveTimelineCsv(path, model_.runtime().history()); });
      });
}

void PanelForm::SavePngClick() {
  application().toolkit().askSavePath(
      window(), "Save the panel as a picture", "panel.png", [this](const std::string& path) {
        events().deliver([this, path] { window()->saveImage(path); });
      });
}

void PanelForm::pressed(int input) {
  model_.holdButton(input, presses[static_cast<std::size_t>(input)]->held());
}

void PanelForm::held(int input) {
  model_.setHeld(input, heldToggles[static_cast<std::size_t>(input)]->checked());
}

void PanelForm::level(int input) {
  model_.setLevel(input, levels[static_cast<std::size_t>(input)]->value());
  // The slider's words follow at once: a reader says them as the key moves it.
  refreshInput(input);
}

void PanelForm::timelineKey(ui::CanvasKey key) {
  const auto now = model_.brick().now();
  switch (key) {
    case ui::CanvasKey::left:
      window_.scroll(-kScrollStep, model_.runtime().history(), now);
      break;
    case ui::CanvasKey::right:
      window_.scroll(kScrollStep, model_.runtime().history(), now);
      break;
    case ui::CanvasKey::pageUp:
      window_.scroll(-window_.span(), model_.runtime().history(), now);
      break;
    case ui::CanvasKey::pageDown:
      window_.scroll(window_.span(), model_.runtime().history(), now);
      break;
    case ui::CanvasKey::home:
      window_.scroll(-sim::History::kWindow, model_.runtime().history(), now);
      break;
    case ui::CanvasKey::end:
      window_.follow();
      break;
    case ui::CanvasKey::plus:
      window_.zoom(1);
      break;
    case ui::CanvasKey::minus:
      window_.zoom(-1);
      break;
    case ui::CanvasKey::zero:
      window_.showWholeRun(model_.runtime().history(), now);
      break;
    case ui::CanvasKey::up:
    case ui::CanvasKey::down:
      return;
  }
  refresh();
}

void PanelForm::scrollProgram(int lines) {
  const view::Rect r = Program.bounds();
  const std::size_t shown = programLinesShown({r.width, r.height});
  const std::size_t last = lines_.size() > shown ? lines_.size() - shown : 0;
  const auto wanted = static_cast<long long>(firstLine_) + lines;
  firstLine_ =
      static_cast<std::size_t>(std::clamp<long long>(wanted, 0, static_cast<long long>(last)));
  Program.refresh();
}

void PanelForm::programKey(ui::CanvasKey key) {
  const std::size_t last = lines_.empty() ? 0 : lines_.size() - 1;
  switch (key) {
    case ui::CanvasKey::up:
      firstLine_ = firstLine_ > 0 ? firstLine_ - 1 : 0;
      break;
    case ui::CanvasKey::down:
      firstLine_ = std::min(firstLine_ + 1, last);
      break;
    case ui::CanvasKey::home:
      firstLine_ = 0;
      break;
    case ui::CanvasKey::end:
      firstLine_ = last;
      break;
    default:
      return;
  }
  Program.refresh();
}

}  // namespace kel::panel
