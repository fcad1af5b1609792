#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "platform/ui/component.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/soak/counting_control.h"

namespace kel::soak {

// What the soak did just before a check.
struct Step {
  enum class Kind { click, tick, quiet };  // quiet: time passed or the brick changed, no handler
  Kind kind = Kind::quiet;
  std::string_view button;

  static Step click(std::string_view button) { return {Kind::click, button}; }
  static Step tick() { return {Kind::tick, {}}; }
  static Step quiet() { return {Kind::quiet, {}}; }
};

struct Outcome {
  std::size_t failedCalls = 0;
  std::size_t newBoxes = 0;
  std::size_t counted = 0;  // failures that opened no box, the error boxes being at their bound
  std::vector<std::string> problems;  // empty when every check held
};

// One running program's window as the soak sees it: the texts it may show and what it must have
// done after each step. It keeps its own account of what the labels and Button2 must read, from
// the results the control handed out.
class WatchedWindow {
 public:
  WatchedWindow(ui::headless::HeadlessToolkit& toolkit, CountingControl& control);

  ui::headless::HeadlessToolkit& toolkit() const noexcept { return *toolkit_; }
  CountingControl& control() const noexcept { return *control_; }
  // Every push button but Exit.
  const std::vector<std::string>& buttons() const noexcept { return buttons_; }

  // The window as shown before the first event; a problem when it differs from the start.
  std::optional<std::string> startProblem() const;

  // Checks everything after `step`, and takes its calls and error boxes into the account.
  Outcome observe(const Step& step);

 private:
  void checkCalls(const Step& step, const std::vector<CallRecord>& calls, Outcome& out);
  void checkTexts(Outcome& out) const;

  ui::headless::HeadlessToolkit* toolkit_;
  CountingControl* control_;
  app::TForm1* form_;
  std::vector<std::string> buttons_;
  // The components whose text never changes, with that text.
  std::vector<std::pair<const ui::Component*, std::string>> fixed_;
  std::string button2_ = "Verbindung?";
  std::array<std::string, 3> labels_{"0", "0", "0"};
  std::uint32_t references_;  // the stand-in's, before the binding caches its dispatch reference
  bool cached_ = false;
  std::size_t boxes_ = 0;
  std::size_t counted_ = 0;  // failures the newest box counts as "(and N more)"
  ui::ErrorBoxId newest_ = 0;
};

// Whether `text` is an int16 in plain decimal: an optional minus, no leading zeros, no "-0".
bool isInt16Text(std::string_view text);

}  // namespace kel::soak
