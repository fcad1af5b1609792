#include "panel/panel_form.h"

#include <exception>
#include <iostream>
#include <string>

#include "panel/brick_view.h"
#include "panel/panel_definition.h"
#include "panel/panel_layout.h"
#include "panel/panel_tool_tips.h"
#include "panel/timeline_file.h"

namespace kel::panel {

namespace {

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
  Brick.setDescribe([&brick] { return brickViewText(brick); });
}

PanelForm::~PanelForm() {
  model_.setObserver(nullptr);
  // Still open as the program ends: it opens there next time too.
  if (listening_) {
    try {
      savePanelPlace(*this);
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
    placePanel(*this, owner);
  }
  show();
}

void PanelForm::closed() {
  model_.setObserver(nullptr);
  listening_ = false;
  shown_.forget();
  Refresh.setEnabled(false);
  Live.setEnabled(false);
  savePanelPlace(*this);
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

void PanelForm::LiveTimer() {
  timeline_.show(false, liveTime());
  program_.show(false);
}

sim::VirtualTime PanelForm::liveTime() const {
  return model_.runtime().clock().at(application().toolkit().now());
}

void PanelForm::refresh() {
  const PanelChanges moved = shown_.take(model_.runtime().revisions());
  if (moved.brick) Brick.refresh();
  if (moved.programWhole || moved.programMarks) program_.show(moved.programWhole);
  timeline_.show(moved.timeline, liveTime());
  // A note stays until the panel shows the next change, so that a click that did nothing says
  // why meanwhile.
  if (moved.any) {
    Note.setText(model_.endNotes().empty() ? std::string() : model_.endNotes().front().text());
  }
  if (moved.clock) showClock();
  if (moved.inputs) hands_.show();
  if (moved.trace) Trace.setLines(traceLines_.of(model_.runtime().trace()));
}

void PanelForm::showClock() {
  const sim::VirtualClock& clock = model_.runtime().clock();
  Pause.setChecked(clock.paused());
  Live.setEnabled(listening_ && !clock.paused());
  Speed.setValue(static_cast<int>(clock.speedIndex()));
  SpeedLabel.setText("Speed: " + std::to_string(clock.speed()) + "x");
  // The slider's steps stand for speeds; a reader hears the speed, not the step.
  Speed.setAccessibleValue(std::to_string(clock.speed()) + "x");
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
  // Its notes went with the reset, whatever moved: the program says so too.
  program_.show(true);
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

}  // namespace kel::panel
