#include "editor/caption_widths.h"

#include <algorithm>
#include <initializer_list>

#include "platform/ui/button.h"
#include "platform/ui/caption_room.h"
#include "platform/ui/label.h"

namespace kel::editor {

namespace {

int buttons(const ui::Form& form, const ui::TextMetrics& metrics,
            std::initializer_list<const char*> names, int defined) {
  int width = defined;
  for (const char* name : names) {
    const auto& button = form.component<ui::Button>(name);
    width = ui::buttonWidthFor(metrics, button.font(), button.caption(), width);
  }
  return width;
}

int labels(const ui::Form& form, const ui::TextMetrics& metrics,
           std::initializer_list<const char*> names, int defined) {
  int width = defined;
  for (const char* name : names) {
    const auto& label = form.component<ui::Label>(name);
    width = std::max(width, metrics.measureText(label.font(), label.text()).width + 2);
  }
  return width;
}

}  // namespace

CaptionWidths captionWidths(const ui::Form& editor, const ui::TextMetrics& metrics) {
  const CaptionWidths defined;
  CaptionWidths widths;
  widths.startLabel = labels(editor, metrics, {"StartLabel"}, defined.startLabel);
  widths.fileButton =
      buttons(editor, metrics, {"OpenButton", "SaveButton", "HelpButton"}, defined.fileButton);
  widths.textLabel = labels(editor, metrics, {"TextLabel"}, defined.textLabel);
  widths.findLabel = labels(editor, metrics, {"FindLabel", "ReplaceLabel"}, defined.findLabel);
  widths.findButton = buttons(
      editor, metrics, {"FindNextButton", "FindCloseButton", "ReplaceButton", "ReplaceAllButton"},
      defined.findButton);
  widths.action =
      buttons(editor, metrics, {"CheckButton", "DownloadButton", "RunButton", "StopButton"},
              defined.action);
  widths.debug = buttons(
      editor, metrics,
      {"DebugButton", "ContinueButton", "StepButton", "StepBackButton", "ContinueBackButton"},
      defined.debug);
  widths.momentLabel =
      labels(editor, metrics, {"ValueLabel", "ConditionLabel"}, defined.momentLabel);
  widths.setButton =
      buttons(editor, metrics, {"SetValueButton", "SetConditionButton"}, defined.setButton);
  return widths;
}

}  // namespace kel::editor
