#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "panel/hand_controls.h"
#include "panel/panel_layout.h"
#include "panel/panel_model.h"
#include "panel/panel_place.h"
#include "panel/panel_refresh.h"
#include "panel/program_pane.h"
#include "panel/task_controls.h"
#include "panel/timeline_pane.h"
#include "panel/trace_lines.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"
#include "platform/ui/toggle.h"
#include "platform/ui/zoom.h"

namespace kel::panel {

// The brick's panel: a second window of the brick control, made from its definition
// (panel/panel_definition.h) by the same loader as the main window, showing the control's panel
// model and the control's runtime under it. It refreshes only when the control says something
// changed, at most 30 times a second, and then shows again only the parts whose aspects moved
// (see PanelChanges); besides, while its clock runs, time passes on it (LiveTimer) though the
// brick only waits, and that tick shows what moved as well, so that the panel repaints once a
// tick. While it is closed it does not listen at all. Its parts each have a file:
// the program's and the timeline's canvases (ProgramPane, TimelinePane), the inputs by hand
// (HandControls), the call list's lines (TraceLines), where it opens (panel_place.h).
class PanelForm : public ui::Form, private PanelModel::Observer {
 public:
  PanelForm(ui::Application& application, PanelModel& model);
  ~PanelForm() override;

  // Shows the panel, or brings it to the front when it is open already. The first time it opens
  // where it was last left (in this run or an earlier one), else beside `owner`'s window.
  void open(const ui::Form* owner = nullptr);
  // The same beside a window that is no form of ours (another program's that hosts the brick).
  void openBeside(const std::optional<ui::Beside>& owner);
  // The setting under which the panel's place is kept between runs.
  static constexpr std::string_view kPlaceSetting = kPanelPlaceSetting;
  bool listening() const noexcept { return listening_; }

  ui::Canvas& Brick = component<ui::Canvas>("Brick");
  ui::Canvas& Program = component<ui::Canvas>("Program");
  ui::Canvas& Timeline = component<ui::Canvas>("Timeline");
  ui::Label& Note = component<ui::Label>("Note");
  ui::Toggle& Pause = component<ui::Toggle>("Pause");
  ui::Button& Step = component<ui::Button>("Step");
  ui::Slider& Speed = component<ui::Slider>("Speed");
  ui::Label& SpeedLabel = component<ui::Label>("SpeedLabel");
  ui::Button& Reset = component<ui::Button>("Reset");
  std::array<ui::Label*, 3> inputLabels{&component<ui::Label>("Input1"),
                                        &component<ui::Label>("Input2"),
                                        &component<ui::Label>("Input3")};
  std::array<ui::HoldButton*, 3> presses{&component<ui::HoldButton>("Press1"),
                                         &component<ui::HoldButton>("Press2"),
                                         &component<ui::HoldButton>("Press3")};
  std::array<ui::Toggle*, 3> heldToggles{&component<ui::Toggle>("Held1"),
                                         &component<ui::Toggle>("Held2"),
                                         &component<ui::Toggle>("Held3")};
  std::array<ui::Slider*, 3> levels{&component<ui::Slider>("Level1"),
                                    &component<ui::Slider>("Level2"),
                                    &component<ui::Slider>("Level3")};
  ui::Label& TaskLabel = component<ui::Label>("TaskLabel");
  ui::Slider& TaskNumber = component<ui::Slider>("TaskNumber");
  ui::Button& RunTask = component<ui::Button>("RunTask");
  ui::Button& StopTask = component<ui::Button>("StopTask");
  ui::Button& CopyTrace = component<ui::Button>("CopyTrace");
  ui::Button& SaveCsv = component<ui::Button>("SaveCsv");
  ui::Button& SavePng = component<ui::Button>("SavePng");
  ui::Button& SaveInputs = component<ui::Button>("SaveInputs");
  ui::TextList& Trace = component<ui::TextList>("Trace");
  ui::Timer& Refresh = component<ui::Timer>("Refresh");
  ui::Timer& Live = component<ui::Timer>("Live");

  void PauseChange();
  void StepClick();
  void SpeedChange();
  void ResetClick();
  void Press1Change() { pressed(0); }
  void Press2Change() { pressed(1); }
  void Press3Change() { pressed(2); }
  void Held1Change() { held(0); }
  void Held2Change() { held(1); }
  void Held3Change() { held(2); }
  void Level1Change() { level(0); }
  void Level2Change() { level(1); }
  void Level3Change() { level(2); }
  void TaskNumberChange() { tasks_.picked(); }
  void RunTaskClick();
  void StopTaskClick();
  void RefreshTimer();
  // Shows time passing: the timeline and its clock while it follows, and what the tasks' blocks
  // did, at least every 33 ms while the clock runs, whatever moved or not.
  void LiveTimer();
  // Puts the call list, as it shows, on the clipboard.
  void CopyTraceClick();
  // Each asks where to save (the dialog lists its kind of file and adds its extension where a
  // person left it out), then writes the timeline as CSV, the panel as a PNG, or what a person
  // did to the inputs as an inputs file for `kelmora --run --inputs`, and the note says where.
  void SaveCsvClick();
  void SavePngClick();
  void SaveInputsClick();
  // A step larger, smaller, or as defined: the whole panel, its drawings, texts and parts, kept
  // as the panel's place is (see ui::zoomSetting).
  void ZoomInClick();
  void ZoomOutClick();
  void ZoomResetClick();
  // How large the panel shows, in percent.
  int zoom() const noexcept { return zoom_; }

 private:
  void runtimeChanged() override;
  void closed();
  void layOut(view::Size inside);
  void setZoom(int percent);
  void keepZoom(int percent);
  // The least inside the panel's parts need at `percent`, and whether its screen has room for it.
  view::Size zoomedMinimum(int percent) const;
  bool fitsItsScreen(int percent) const;
  void growToFit(view::Rect from);
  // Shows again what moved since the panel last showed the brick.
  void refresh();
  void showClock();
  // The clock's time now, which the brick reaches as it is next woken.
  sim::VirtualTime liveTime() const;
  void pressed(int input) { hands_.pressed(input); }
  void held(int input) { hands_.held(input); }
  void level(int input) { hands_.level(input); }
  // Asks where to save a file of the kind `filter` names, then `save` writes it there; the note
  // says `saved` with the path.
  void askToSave(std::string_view title, std::string_view name, std::string_view filter,
                 std::string_view pattern, std::string_view saved,
                 std::function<void(const std::string&)> save);

  PanelModel& model_;
  CaptionWidths captionWidths_;
  ProgramPane program_{Program, model_};
  TimelinePane timeline_{Timeline, model_.runtime(),
                         [this] { return application().toolkit().now(); }};
  HandControls hands_{{{{inputLabels[0], presses[0], heldToggles[0], levels[0]},
                        {inputLabels[1], presses[1], heldToggles[1], levels[1]},
                        {inputLabels[2], presses[2], heldToggles[2], levels[2]}}},
                      model_};
  TaskControls tasks_{TaskLabel, TaskNumber, RunTask, StopTask, model_};
  TraceLines traceLines_;
  ShownRevisions shown_;
  std::string shownEndNote_;            // the end note the note line showed last
  std::vector<ui::Font> definedFonts_;  // each component's, in their order, at 100 %
  view::Size inside_ = kDesignInside;   // the inside it was last laid out for
  int zoom_ = ui::kNoZoom;
  std::optional<ui::Beside> owner_;  // the window it opened beside, as it stood then
  bool listening_ = false;
  bool placed_ = false;
};

}  // namespace kel::panel
