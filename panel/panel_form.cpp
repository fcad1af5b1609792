#include "panel/panel_form.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "panel/brick_view.h"
#include "panel/caption_widths.h"
#include "panel/panel_definition.h"
#include "panel/panel_layout.h"
#include "panel/panel_tool_tips.h"
#include "panel/timeline_file.h"
#include "platform/error/error.h"
#include "platform/error/error_output.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/screen_placement.h"

namespace kel::panel {

using text::tr;

namespace {

// The registry is made at the first call and lives until the program ends, so the reference given
// to the Form base stays valid for as long as any form.
const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the panel hosts no control of its own
  return registry;
}

std::string noRoomToZoomIn() {
  return std::string(tr("The panel is as large as its screen has room for."));
}

}  // namespace

PanelForm::PanelForm(ui::Application& application, PanelModel& model)
    : Form(application, noControls(), definition::kPanel), model_(model) {
  Speed.setRange(0, static_cast<int>(sim::VirtualClock::kSpeeds.size()) - 1);
  Speed.setAccessibleName(std::string(tr("Speed")));
  Speed.setStepNumbers({sim::VirtualClock::kSpeeds.begin(), sim::VirtualClock::kSpeeds.end()});
  setOnClose([this] { closed(); });
  // Captions in another language may need more room than the definition gives them.
  captionWidths_ = captionWidths(*this, application.toolkit());
  setMinimumSize(minimumInside(captionWidths_));
  setOnResize([this](view::Size inside) { layOut(inside); });
  applyToolTips(*this, panelToolTips());

  const sim::Brick& brick = model_.brick();
  Brick.setPaint(
      [&brick](view::Painter& painter, view::Size size) { paintBrickView(painter, size, brick); });
  Brick.setDescribe([&brick] { return brickViewText(brick); });

  for (const auto& component : components()) definedFonts_.push_back(component->font());
  if (const auto saved = application.toolkit().setting(ui::zoomSetting(name()))) {
    if (const auto percent = ui::parseZoom(*saved)) setZoom(*percent);
  }
}

PanelForm::~PanelForm() {
  model_.setObserver(nullptr);
  // Still open as the program ends: it opens there next time too.
  if (listening_) {
    try {
      savePanelPlace(*this);
    } catch (const std::exception& error) {
      ErrorOutput().stream() << application().title() << ": " << text::said(error) << '\n';
    }
  }
}

void PanelForm::open(const ui::Form* owner) {
  const bool first = !placed_;
  openBeside(owner ? ui::besideForm(*owner) : std::nullopt);
  // Its own error boxes stand beside it, and never over the buttons of the window it opened
  // beside.
  if (first) keepErrorBoxesClearOf(owner);
}

void PanelForm::openBeside(const std::optional<ui::Beside>& owner) {
  if (owner) owner_ = owner;
  if (!listening_) {
    model_.setObserver(this);
    listening_ = true;
    refresh();
  }
  if (!placed_) {
    placed_ = true;
    placePanel(*this, owner);
    // A zoom kept from a larger screen: as large as this one has room for.
    int fitting = zoom_;
    while (fitting > ui::kNoZoom && !fitsItsScreen(fitting)) fitting = ui::zoomOut(fitting);
    if (fitting != zoom_) {
      setZoom(fitting);
    } else {
      growToFit(window()->frame());
    }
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
  inside_ = inside;
  // Zoomed, the parts are laid out for an inside that much smaller and shown that much larger;
  // an inside at the end of the numbers stays within them (the layout keeps to the largest
  // window, so that shown larger its parts do too).
  const auto at = [this](int v) {
    return static_cast<int>(static_cast<long long>(v) * zoom_ / 100);
  };
  const auto unzoomed = [this](int v) {
    return static_cast<int>(std::clamp(static_cast<long long>(v) * 100 / zoom_,
                                       static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
  };
  for (const PartPlace& part :
       layoutPanel({unzoomed(inside.width), unzoomed(inside.height)}, captionWidths_)) {
    const view::Rect r = part.place;
    const view::Rect place{at(r.left), at(r.top), at(r.right()) - at(r.left),
                           at(r.bottom()) - at(r.top)};
    ui::Component& component = this->component<ui::Component>(part.name);
    if (component.bounds() != place) component.setBounds(place);
  }
}

void PanelForm::setZoom(int percent) {
  zoom_ = percent;
  const auto& all = components();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const ui::Font& defined = definedFonts_[i];
    const ui::Font font{defined.family, ui::zoomed(defined.pixelHeight, percent)};
    if (all[i]->font() != font) all[i]->setFont(font);
  }
  for (ui::Canvas* canvas : {&Brick, &Program, &Timeline}) canvas->setZoom(percent);
  const ui::WindowPeer* shown = window();
  const std::optional<view::Rect> stood = shown ? std::optional(shown->frame()) : std::nullopt;
  // No smaller than its parts need at this zoom, so that a person's resize cuts none of them.
  setMinimumSize(zoomedMinimum(percent));
  layOut(inside_);
  program_.show(true);  // as many lines as now fit
  if (stood) growToFit(*stood);
}

view::Size PanelForm::zoomedMinimum(int percent) const {
  const view::Size minimum = minimumInside(captionWidths_);
  return {ui::zoomed(minimum.width, percent), ui::zoomed(minimum.height, percent)};
}

bool PanelForm::fitsItsScreen(int percent) const {
  const ui::WindowPeer* shown = window();
  if (!shown) return true;
  const view::Size outer = shown->outerSize(zoomedMinimum(percent));
  const view::Rect screen = shown->screenArea();
  return outer.width <= screen.width && outer.height <= screen.height;
}

void PanelForm::growToFit(view::Rect from) {
  // A window too small for its parts at its zoom grows to fit them where it stood, moved onto
  // its screen; where, grown, it would cover the buttons of the window it opened beside, it goes
  // beside that window instead, as it opened, clear of them where the screen has room (a place
  // left on a smaller screen may have covered them). A window that need not grow stays where it
  // is. A toolkit may have grown it in place already, for its new minimum: hence where it stood
  // before.
  ui::WindowPeer* shown = window();
  if (!shown) return;
  const view::Rect screen = shown->screenArea();
  const view::Size least = shown->outerSize(zoomedMinimum(zoom_));
  const view::Size size{std::min(std::max(from.width, least.width), screen.width),
                        std::min(std::max(from.height, least.height), screen.height)};
  const view::Point at = ui::keepOnScreen({from.left, from.top, size.width, size.height}, screen);
  view::Rect place{at.x, at.y, size.width, size.height};
  if (place != from && owner_ && place.meets(owner_->keepClear)) {
    place = ui::placeBeside(owner_->frame, owner_->keepClear, size, least, owner_->screen);
  }
  if (place != shown->frame()) shown->setFrame(place);
}

void PanelForm::keepZoom(int percent) {
  setZoom(percent);
  // That it could grow no larger is no longer true once it changed.
  if (Note.text() == noRoomToZoomIn()) Note.setText(shownEndNote_);
  application().toolkit().saveSetting(ui::zoomSetting(name()), ui::zoomText(percent));
}

void PanelForm::ZoomInClick() {
  const int larger = ui::zoomIn(zoom_);
  if (!fitsItsScreen(larger)) {
    // Any larger, the panel would not fit its screen and would cut its own parts off.
    Note.setText(noRoomToZoomIn());
    return;
  }
  keepZoom(larger);
}

void PanelForm::ZoomOutClick() {
  keepZoom(ui::zoomOut(zoom_));
}

void PanelForm::ZoomResetClick() {
  keepZoom(ui::kNoZoom);
}

void PanelForm::runtimeChanged() {
  // While the clock runs, the live tick shows what moved too: one repaint a tick, not two.
  if (!Live.enabled() && !Refresh.enabled()) Refresh.setEnabled(true);
}

void PanelForm::RefreshTimer() {
  // Off before the refresh, so that a change reported from then on can start the timer again.
  Refresh.setEnabled(false);
  refresh();
}

void PanelForm::LiveTimer() {
  Refresh.setEnabled(false);
  refresh();
  program_.show(false);  // the marks that moved with the time alone (a waiting loop's passes)
}

sim::VirtualTime PanelForm::liveTime() const {
  return model_.runtime().clock().at(application().toolkit().now());
}

void PanelForm::refresh() {
  const PanelChanges moved = shown_.take(model_.runtime().revisions());
  if (moved.brick) Brick.refresh();
  if (moved.programWhole || moved.programMarks) program_.show(moved.programWhole);
  timeline_.show(moved.timeline, liveTime());
  // The latest end note, when it is another than the one shown: a note of the panel's own (why
  // a click did nothing, where a file went) stays meanwhile, whatever else moves.
  if (moved.any) {
    std::string end = model_.endNotes().empty() ? std::string() : model_.endNotes().front().text();
    if (end != shownEndNote_) {
      Note.setText(end);
      shownEndNote_ = std::move(end);
    }
  }
  if (moved.programWhole) tasks_.show();
  if (moved.clock) showClock();
  if (moved.inputs) hands_.show();
  if (moved.trace) Trace.setLines(traceLines_.of(model_.runtime().trace()));
}

void PanelForm::showClock() {
  const sim::VirtualClock& clock = model_.runtime().clock();
  Pause.setChecked(clock.paused());
  Live.setEnabled(listening_ && !clock.paused());
  Speed.setValue(static_cast<int>(clock.speedIndex()));
  SpeedLabel.setText(text::format(tr("Speed: %1$sx"), clock.speed()));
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
  // Says why a click did nothing, until the next note; a step that stepped says nothing.
  Note.setText(due ? shownEndNote_ : std::string(tr("Step: nothing is due, no task is running.")));
}

void PanelForm::SpeedChange() {
  const auto index = static_cast<std::size_t>(Speed.value());
  // The slider's value picks the speed; at() throws if the slider's range and the table ever
  // disagree.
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

void PanelForm::askToSave(std::string_view title, std::string_view name, std::string_view filter,
                          std::string_view pattern, std::string_view saved,
                          std::function<void(const std::string&)> save) {
  application().toolkit().askFile(
      window(), ui::FileAction::save,
      ui::FileQuestion{
          std::string(title), "", std::string(name), std::string(filter), {std::string(pattern)}},
      [this, saved = std::string(saved), save = std::move(save)](const std::string& path) {
        events().deliver([this, path, saved, save] {
          save(path);
          // Stays until the panel shows the next change, as the other notes do.
          Note.setText(text::format(saved, path));
        });
      });
}

void PanelForm::SaveCsvClick() {
  askToSave(tr("Save the timeline as CSV"), "timeline.csv", tr("CSV files"), "*.csv",
            tr("Saved the timeline to %1$s."),
            [this](const std::string& path) { saveTimelineCsv(path, model_.runtime().history()); });
}

void PanelForm::SavePngClick() {
  askToSave(tr("Save the panel as a picture"), "panel.png", tr("PNG pictures"), "*.png",
            tr("Saved the picture of the panel to %1$s."),
            [this](const std::string& path) { window()->saveImage(path); });
}

void PanelForm::SaveInputsClick() {
  askToSave(tr("Save what was done to the inputs"), "inputs.csv", tr("CSV files"), "*.csv",
            tr("Saved the inputs to %1$s; kelmora --run replays them with --inputs."),
            [this](const std::string& path) {
              try {
                file::saveFile(path, model_.inputsFile());
              } catch (const file::SaveError& error) {
                throw kel::Error(text::format(tr("The inputs could not be saved to %1$s: %2$s."),
                                              path, text::said(error)));
              }
            });
}

void PanelForm::RunTaskClick() {
  tasks_.run();
}

void PanelForm::StopTaskClick() {
  tasks_.stop();
}

}  // namespace kel::panel
