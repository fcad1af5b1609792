#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "panel/panel_model.h"
#include "panel/program_view.h"
#include "panel/timeline_view.h"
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

namespace kel::panel {

// The brick's panel: a second window of the brick control, made from its definition
// (panel/panel_definition.h) by the same loader as the main window, showing the control's panel
// model and the control's runtime under it. It repaints only when the control says something
// changed, and then at most 30 times a second; while it is closed it does not listen at all.
class PanelForm : public ui::Form, private PanelModel::Observer {
 public:
  PanelForm(ui::Application& application, PanelModel& model);
  ~PanelForm() override;

  // Shows the panel, or brings it to the front when it is open already. The first time it opens
  // where it was last left (in this run or an earlier one), else beside `owner`'s window.
  void open(const ui::Form* owner = nullptr);
  // The setting under which the panel's place is kept between runs.
  static constexpr std::string_view kPlaceSetting = "Panel/Place";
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
  ui::Button& CopyTrace = component<ui::Button>("CopyTrace");
  ui::Button& SaveCsv = component<ui::Button>("SaveCsv");
  ui::Button& SavePng = component<ui::Button>("SavePng");
  ui::TextList& Trace = component<ui::TextList>("Trace");
  ui::Timer& Refresh = component<ui::Timer>("Refresh");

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
  void RefreshTimer();
  // Puts the call list, as it shows, on the clipboard.
  void CopyTraceClick();
  // Each asks where to save, then writes the timeline as CSV or the panel as a PNG there.
  void SaveCsvClick();
  void SavePngClick();

 private:
  void runtimeChanged() override;
  void closed();
  void place(const ui::Form* owner);
  void savePlace();
  void layOut(view::Size inside);
  // Reads everything the panel shows from the model again.
  void refresh();
  void refreshInput(int input);
  void timelineKey(ui::CanvasKey key);
  void programKey(ui::CanvasKey key);
  // Moves the program's view by `lines` (down when positive), no further than its ends.
  void scrollProgram(int lines);
  void pressed(int input);
  void held(int input);
  void level(int input);

  PanelModel& model_;
  TimelineWindow window_;
  std::vector<ProgramLine> lines_;
  std::size_t firstLine_ = 0;
  std::optional<std::size_t> runningLine_;  // where it was at the last refresh
  std::optional<int> dragFrom_;             // where the timeline's drag was last
  bool listening_ = false;
  bool placed_ = false;
};

}  // namespace kel::panel
