#include "panel/caption_widths.h"

#include "panel/hand_control_names.h"
#include "platform/ui/button.h"
#include "platform/ui/caption_room.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace kel::panel {

CaptionWidths captionWidths(const ui::Form& panel, const ui::TextMetrics& metrics) {
  const CaptionWidths defined;
  const auto button = [&](const char* name, int width) {
    const auto& b = panel.component<ui::Button>(name);
    return ui::buttonWidthFor(metrics, b.font(), b.caption(), width);
  };
  const auto toggle = [&](const char* name, int width) {
    const auto& t = panel.component<ui::Toggle>(name);
    return ui::toggleWidthFor(metrics, t.font(), t.caption(), width);
  };
  CaptionWidths widths;
  widths.pause = toggle("Pause", defined.pause);
  widths.step = button("Step", defined.step);
  widths.reset = button("Reset", defined.reset);
  // The three inputs' controls have one caption each.
  const auto& press = panel.component<ui::HoldButton>("Press1");
  widths.press = ui::buttonWidthFor(metrics, press.font(), press.caption(), defined.press);
  widths.held = toggle("Held1", defined.held);
  widths.run = button("RunTask", defined.run);
  widths.stop = button("StopTask", defined.stop);
  widths.copy = button("CopyTrace", defined.copy);
  widths.saveCsv = button("SaveCsv", defined.saveCsv);
  widths.savePng = button("SavePng", defined.savePng);
  widths.saveInputs = button("SaveInputs", defined.saveInputs);
  const auto& label = panel.component<ui::Label>("TraceLabel");
  widths.traceLabel =
      std::max(defined.traceLabel, metrics.measureText(label.font(), label.text()).width);
  const ui::Font& reading = panel.component<ui::Label>("Input1").font();
  for (const std::string& text : widestReadings()) {
    widths.reading = std::max(widths.reading, metrics.measureText(reading, text).width);
  }
  return widths;
}

}  // namespace kel::panel
