#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/result.h"
#include "platform/com/variant.h"

namespace kel::sim {

// Planned faults, for tests: the control consults the plan on every call through its dispatch
// interface, before it looks at the arguments, so a planned fault takes the same path a real
// failure takes. A faulted call is not carried out.
class FaultPlan {
 public:
  struct Fault {
    enum class Kind { failure, exception, answer };
    Kind kind = Kind::failure;
    com::HResult code = com::hr::fail;  // failure: the code the call returns
    std::string description;            // exception: the text of the error box
    com::Variant answer;                // answer: the result handed back instead
  };

  static Fault failWith(com::HResult code) { return {Fault::Kind::failure, code, {}, {}}; }
  static Fault raise(std::string description) {
    return {Fault::Kind::exception, com::hr::exception, std::move(description), {}};
  }
  static Fault answerWith(com::Variant answer) {
    return {Fault::Kind::answer, com::hr::ok, {}, std::move(answer)};
  }

  static constexpr int kEveryCall = 0;

  // Plans `fault` for the nth call of `member` counted from now (1: the next call), and for the
  // `times` calls from there on (kEveryCall: for good). When two planned faults fall on one call,
  // the one planned first wins and the other waits for the next call of that member.
  void add(com::DispId member, Fault fault, int nth = 1, int times = 1);
  // The usual case of a probe: its nth call answers false.
  void answerFalse(com::DispId member, int nth = 1) {
    add(member, answerWith(com::Variant::boolean(false)), nth);
  }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }

  // Counts a call of `member`; the fault that falls on it, if any.
  std::optional<Fault> onCall(com::DispId member);

 private:
  struct Entry {
    com::DispId member;
    int toPass;  // calls still to let through
    int times;   // faulted calls left; kEveryCall for good
    Fault fault;
  };
  std::vector<Entry> entries_;
};

}  // namespace kel::sim
