#include "panel/program_pane.h"

#include <algorithm>

#include "panel/program_view.h"

namespace kel::panel {

ProgramPane::ProgramPane(ui::Canvas& canvas, const PanelModel& model)
    : canvas_(canvas), model_(model) {
  canvas_.setPaint([this](view::Painter& painter, view::Size size) {
    paintProgram(painter, size, lines_.lines(), firstLine_);
  });
  canvas_.setDescribe([this] { return programText(lines_.lines()); });
  canvas_.setOnKey([this](ui::CanvasKey key) { this->key(key); });
  canvas_.setOnWheel([this](int notches, bool) { scroll(-3 * notches); });
  canvas_.setOnMouse([this](ui::CanvasMouse, view::Point at) {
    if (const auto first = scrollBarAt(at, canvas_.paintSize(), lines_.lines().size())) {
      firstLine_ = *first;
      canvas_.refresh();
    }
  });
}

std::size_t ProgramPane::linesShown() const {
  return programLinesShown(canvas_.paintSize());
}

void ProgramPane::show(bool whole) {
  if (whole) {
    lines_.rebuild(model_);
  } else if (!lines_.update(model_.brick())) {
    return;  // nothing it shows moved
  }
  const std::size_t count = lines_.lines().size();
  firstLine_ = std::min(firstLine_, count == 0 ? 0 : count - 1);
  const std::optional<std::size_t> current = lines_.firstCurrent();
  if (current && current != runningLine_) {
    firstLine_ = bringIntoView(firstLine_, *current, linesShown());
  }
  runningLine_ = current;
  canvas_.refresh();
}

void ProgramPane::scroll(int lines) {
  const std::size_t count = lines_.lines().size();
  const std::size_t shown = linesShown();
  const std::size_t last = count > shown ? count - shown : 0;
  const auto wanted = static_cast<long long>(firstLine_) + lines;
  firstLine_ =
      static_cast<std::size_t>(std::clamp<long long>(wanted, 0, static_cast<long long>(last)));
  canvas_.refresh();
}

void ProgramPane::key(ui::CanvasKey key) {
  const std::size_t count = lines_.lines().size();
  const std::size_t last = count == 0 ? 0 : count - 1;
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
  canvas_.refresh();
}

}  // namespace kel::panel
