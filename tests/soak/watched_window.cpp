#include "tests/soak/watched_window.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "brick_interface/operations.h"
#include "platform/ui/button.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"

namespace kel::soak {

namespace {

// Expected both as the window's caption and as the title of its error boxes.
constexpr std::string_view kTitle = "Kelmora";
constexpr std::string_view kExit = "Button5";
// The position is the sensor number: readings of sensor 0 belong to Label1. The expected texts and
// the label array in checkTexts use the same order.
constexpr std::array<std::string_view, 3> kValueLabels{"Label1", "Label2", "Label3"};

// A component of another kind yields an empty text and so never counts as changed. A new kind that
// shows text needs a branch here before its changes are noticed.
std::string textOf(const ui::Component& component) {
  if (const auto* button = dynamic_cast<const ui::Button*>(&component)) return button->caption();
  if (const auto* label = dynamic_cast<const ui::Label*>(&component)) return label->text();
  if (const auto* box = dynamic_cast<const ui::GroupBox*>(&component)) return box->caption();
  return {};
}

bool isProbe(com::DispId member) {
  return member == brick_interface::dispid(brick_interface::Op::ProbeLinkA) ||
         member == brick_interface::dispid(brick_interface::Op::ProbeLinkB) ||
         member == brick_interface::dispid(brick_interface::Op::ProbeLinkC);
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

bool isInt16Text(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  // At most five digits also means the conversion below cannot overflow an int, so its error
  // result need not be looked at. An empty text and a lone minus end here too.
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return false;
  if (digits.size() > 1 && digits.front() == '0') return false;
  if (text.starts_with('-') && digits == "0") return false;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  // Five digits can still be too large: 32767 and -32768 pass, 32768 does not.
  return value >= -32768 && value <= 32767;
}

// Must run before the program's first handler, since the current reference count and texts become
// the baseline. The toolkit, control and form are held by pointer and have to outlive this object.
// A form of another type makes the cast throw std::bad_cast.
WatchedWindow::WatchedWindow(ui::headless::HeadlessToolkit& toolkit, CountingControl& control)
    : toolkit_(&toolkit),
      control_(&control),
      form_(&dynamic_cast<app::TForm1&>(toolkit.window().form())),
      references_(control.references()) {
  for (const auto& component : form_->components()) {
    const std::string& name = component->name();
    if (dynamic_cast<const ui::Button*>(component.get()) && name != kExit) buttons_.push_back(name);
    // Button2 and the value labels are tracked by their expected texts instead. Exit is left out
    // of the random buttons, but its caption is still held as fixed.
    const bool changes =
        name == "Button2" || std::ranges::find(kValueLabels, name) != kValueLabels.end();
    if (!changes) fixed_.emplace_back(component.get(), textOf(*component));
  }
  // Boxes already there are not put down to the first step.
  boxes_ = toolkit.errorBoxes().size();
}

// Compares with the initial values of button2_ and labels_, so it is only meaningful before the
// first observe().
std::optional<std::string> WatchedWindow::startProblem() const {
  Outcome out;
  checkTexts(out);
  if (!out.problems.empty()) return out.problems.front();
  if (form_->caption() != kTitle) return "the window's caption is " + quoted(form_->caption());
  return std::nullopt;
}

Outcome WatchedWindow::observe(const Step& step) {
  Outcome out;
  const std::vector<CallRecord> calls = control_->takeCalls();
  for (std::string& violation : control_->takeViolations()) out.problems.push_back(violation);
  checkCalls(step, calls, out);

  // Only the window's holders change the stand-in's count: the control host's reference, the
  // binding's cached dispatch reference once it made a call, and nothing left of any call.
  if (!calls.empty()) cached_ = true;
  const std::uint32_t expected = references_ + (cached_ ? 1 : 0);
  if (control_->references() != expected) {
    out.problems.push_back("the control has " + std::to_string(control_->references()) +
                           " references instead of " + std::to_string(expected));
  }
  if (control_->inner().references() != 1) {
    out.problems.push_back("the brick has " + std::to_string(control_->inner().references()) +
                           " references instead of the stand-in's one");
  }
  if (!toolkit_->fatalErrors().empty()) out.problems.push_back("a fatal error box appeared");

  const bool exitClick = step.kind == Step::Kind::click && step.button == kExit;
  if (const auto code = toolkit_->exitCode()) {
    const bool onlyCloseLink =
        calls.size() == 1 &&
        calls[0].member == brick_interface::dispid(brick_interface::Op::CloseLink);
    if (!exitClick || out.failedCalls != 0 || *code != 0 || !onlyCloseLink) {
      out.problems.push_back("the program ended with code " + std::to_string(*code) +
                             " other than through a successful Exit");
    }
    return out;  // the window's texts no longer matter
  }
  if (exitClick && out.failedCalls == 0) out.problems.push_back("Exit did not end the program");
  checkTexts(out);
  return out;
}

void WatchedWindow::checkCalls(const Step& step, const std::vector<CallRecord>& calls,
                               Outcome& out) {
  if (control_->overlapped()) {
    out.problems.push_back("a call reached the control while another one was running");
  }
  if (step.kind == Step::Kind::quiet && !calls.empty()) {
    out.problems.push_back("the control was called while no handler ran");
  }
  const auto failed =
      std::ranges::count_if(calls, [](const CallRecord& c) { return c.failure.has_value(); });
  out.failedCalls = static_cast<std::size_t>(failed);
  if (failed > 1) out.problems.push_back("a handler went on after a failed call");
  if (failed == 1 && !calls.back().failure) {
    out.problems.push_back("a handler made further calls after a failed one");
  }

  const auto& boxes = toolkit_->errorBoxes();
  out.newBoxes = boxes.size() - boxes_;
  boxes_ = boxes.size();
  // At the bound a failure opens no box but counts on the newest open one.
  const ui::headless::ErrorBox* newest = nullptr;
  for (const auto& box : boxes)
    if (box.open) newest = &box;
  if (newest && newest->id != newest_) counted_ = 0;
  newest_ = newest ? newest->id : 0;
  if (out.newBoxes == 0 && out.failedCalls == 1 &&
      toolkit_->openErrorBoxes() >= ui::ErrorBoxes::kLimit) {
    out.counted = 1;
    ++counted_;
    const std::string more = " (and " + std::to_string(counted_) + " more)";
    if (!newest->text.ends_with(more)) {
      out.problems.push_back("the newest error box reads " + quoted(newest->text) +
                             " instead of ending in " + quoted(more));
    }
  }
  if (out.newBoxes + out.counted != out.failedCalls) {
    out.problems.push_back(std::to_string(out.newBoxes) + " error boxes appeared for " +
                           std::to_string(out.failedCalls) + " failed calls");
  } else if (toolkit_->openErrorBoxes() > ui::ErrorBoxes::kLimit) {
    out.problems.push_back(std::to_string(toolkit_->openErrorBoxes()) + " error boxes are open");
  } else if (out.newBoxes == 1) {
    const ui::headless::ErrorBox want{std::string(kTitle), *calls.back().failure};
    if (!(boxes.back() == want)) {
      out.problems.push_back("the error box " + quoted(boxes.back().title) + " reads " +
                             quoted(boxes.back().text) + " instead of " + quoted(want.text));
    }
  }

  // What the labels and Button2 must read now, from what the control answered.
  bool probesTrue = true;
  bool probed = false;
  for (const CallRecord& call : calls) {
    if (call.failure) continue;
    if (call.member == brick_interface::dispid(brick_interface::Op::ReadValue) &&
        call.args.size() == 2) {
      const std::int16_t sensor = call.args[1].toI2();
      if (sensor >= 0 && sensor < 3)
        labels_[static_cast<std::size_t>(sensor)] = std::to_string(call.value);
    }
    if (isProbe(call.member)) {
      probed = true;
      probesTrue = probesTrue && call.value != 0;
    }
  }
  if (step.kind == Step::Kind::click && step.button == "Button2" && failed == 0) {
    if (!probed) out.problems.push_back("Verbindung? completed without a probe");
    button2_ = probesTrue ? "OK" : "Not OK";
  }
}

void WatchedWindow::checkTexts(Outcome& out) const {
  const std::string& caption = form_->Button2.caption();
  // A text outside these three is reported as such, apart from a permitted one that does not fit
  // the last result.
  if (caption != "Verbindung?" && caption != "OK" && caption != "Not OK") {
    out.problems.push_back("Button2 reads " + quoted(caption));
  } else if (caption != button2_) {
    out.problems.push_back("Button2 reads " + quoted(caption) + " instead of " + quoted(button2_));
  }
  const std::array<const ui::Label*, 3> labels{&form_->Label1, &form_->Label2, &form_->Label3};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string& text = labels[i]->text();
    // The form is checked first, so a text that is no int16 is told apart from a valid but
    // outdated number.
    if (!isInt16Text(text)) {
      out.problems.push_back(std::string(kValueLabels[i]) + " reads " + quoted(text));
    } else if (text != labels_[i]) {
      out.problems.push_back(std::string(kValueLabels[i]) + " reads " + quoted(text) +
                             " instead of the last value read, " + labels_[i]);
    }
  }
  for (const auto& [component, text] : fixed_) {
    if (textOf(*component) != text) {
      out.problems.push_back(component->name() + " changed from " + quoted(text) + " to " +
                             quoted(textOf(*component)));
    }
  }
}

}  // namespace kel::soak
