#include "panel/panel_form.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "panel/brick_view.h"
#include "panel/panel_definition.h"
#include "platform/error/error.h"
#include "platform/file/save_file.h"

namespace kel::panel {

namespace {

constexpr auto kScrollStep = std::chrono::seconds(1);

const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the panel hosts no control of its own
  return registry;
}

}  // namespace

PanelForm::PanelForm(ui::Application& application, sim::PanelModel& model)
    : Form(application, noControls(), definition::kPanel), model_(model) {
  Speed.setRange(0, static_cast<int>(sim::VirtualClock::kSpeeds.size()) - 1);
  setOnClose([this] { closed(); });

  const sim::Brick& brick = model_.brick();
  Brick.setPaint([&brick](view::Painter& painter, view::Size size) {
    sim::paintBrickView(painter, size, brick);
  });
  Program.setPaint([this](view::Painter& painter, view::Size size) {
    sim::paintProgram(painter, size, lines_, firstLine_);
  });
  Program.setOnKey([this](ui::CanvasKey key) { programKey(key); });
  Timeline.setPaint([this](view::Painter& painter, view::Size size) {
    const auto now = model_.brick().now();
    const auto start = model_.runtime().history().start();
    sim::paintTimeline(painter, size, model_.runtime().history(), window_.begin(now, start),
                       window_.end(now, start), now);
  });
  Timeline.setOnKey([this](ui::CanvasKey key) { timelineKey(key); });
}

PanelForm::~PanelForm() {
  model_.setObserver(nullptr);
}

void PanelForm::open() {
  if (!listening_) {
    model_.setObserver(this);
    listening_ = true;
    refresh();
  }
  show();
}

void PanelForm::closed() {
  model_.setObserver(nullptr);
  listening_ = false;
  Refresh.setEnabled(false);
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
  Brick.setAccessibleText(sim::brickViewText(brick));
  Brick.refresh();

  lines_ = sim::programLines(model_.program(), model_.endNotes());
  firstLine_ = std::min(firstLine_, lines_.empty() ? 0 : lines_.size() - 1);
  Program.setAccessibleText(sim::programText(lines_));
  Program.refresh();

  const auto now = brick.now();
  const auto start = model_.runtime().history().start();
  Timeline.setAccessibleText(sim::timelineText(model_.runtime().history(),
                                               window_.begin(now, start),
                                               std::min(window_.end(now, start), now)));
  Timeline.refresh();
  Note.setText(model_.endNotes().empty() ? std::string() : model_.endNotes().front().text());

  const sim::VirtualClock& clock = model_.runtime().clock();
  Pause.setChecked(clock.paused());
  Speed.setValue(static_cast<int>(clock.speedIndex()));
  SpeedLabel.setText("Speed: " + std::to_string(clock.speed()) + "x");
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
  const sim::HandControl control = sim::handControlFor(in.kind());
  std::string text = "Input " + std::to_string(input + 1) + ": " +
                     std::string(sim::sensorKindName(in.kind())) + ", reads " +
                     std::to_string(in.value());
  presses[at]->setEnabled(control == sim::HandControl::touch);
  heldToggles[at]->setEnabled(control == sim::HandControl::touch);
  heldToggles[at]->setChecked(model_.held(input));
  ui::Slider& slider = *levels[at];
  slider.setEnabled(control != sim::HandControl::touch);
  if (control == sim::HandControl::light) {
    slider.setRange(0, 100);
    slider.setValue(in.lightLevel());
    text += ", light " + std::to_string(in.lightLevel()) + " %";
  } else {
    slider.setRange(0, sim::kRawLevelMax);
    slider.setValue(in.rawLevel());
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
  model_.runtime().step(application().toolkit().now());
  refresh();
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

void PanelForm::SaveCsvClick() {
  application().toolkit().askSavePath(window(), "Save the timeline as CSV", "timeline.csv",
                                      [this](const std::string& path) {
                                        events().deliver([this, path] {
                                          try {
                                            file::saveFile(path, model_.runtime().history().csv());
                                          } catch (const file::SaveError& error) {
                                            throw kel::Error("The timeline could not be saved to " +
                                                             path + ": " + error.what() + ".");
                                          }
                                        });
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
    case ui::CanvasKey::up:
    case ui::CanvasKey::down:
      return;
  }
  refresh();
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
