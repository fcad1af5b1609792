#include <gtest/gtest.h>

#include "platform/com/result.h"
#include "tests/app/expected_calls.h"

namespace {

using kel::test::EventRow;
using kel::test::Fault;
using kel::test::Form1Fixture;
using kel::ui::headless::ErrorBox;

// Whatever call of a handler fails, the calls after it are not made, one error box tells the
// control's text, references are balanced, the window stays usable and the next event starts
// afresh from its first call.
TEST(HandlerFailures, AFailureAtAnyPositionEndsTheHandlerThere) {
  for (const EventRow& row : kel::test::eventRows()) {
    for (std::size_t position = 0; position < row.calls.size(); ++position) {
      SCOPED_TRACE(std::string(row.name) + ", failing call " + std::to_string(position) + " (" +
                   std::string(row.calls[position].operation) + ")");
      Form1Fixture f;
      row.trigger(f);  // once through, so that the dispatch reference is cached
      const auto before = f.brick->calls.size();
      const auto references = f.brick->references();
      const std::string caption = f.form.Button2.caption();
      const bool polling = f.form.Timer1.enabled();

      f.brick->failCall(position, Fault::exception("The brick does not answer."));
      row.trigger(f);
      const std::vector<kel::test::ExpectedCall> made(
          row.calls.begin(), row.calls.begin() + static_cast<std::ptrdiff_t>(position) + 1);
      kel::test::expectCalls(*f.brick, before, made);
      EXPECT_EQ(f.toolkit.errorBoxes(),
                (std::vector<ErrorBox>{{"Kelmora", "The brick does not answer."}}));
      EXPECT_EQ(f.brick->references(), references);
      EXPECT_FALSE(f.application.exitCode());
      // What a handler writes comes after its calls: a failure leaves it as it was.
      EXPECT_EQ(f.form.Button2.caption(), caption);
      EXPECT_EQ(f.form.Timer1.enabled(), row.kind != EventRow::Kind::timerOff && polling);

      const auto retry = f.brick->calls.size();
      row.trigger(f);
      kel::test::expectCalls(*f.brick, retry, row.calls);
      EXPECT_EQ(f.toolkit.errorBoxes().size(), 1u);
    }
  }
}

// A failure of another kind than the control's exception reports the system's message.
TEST(HandlerFailures, AFailureCodeShowsTheSystemsMessage) {
  Form1Fixture f;
  f.brick->failNext(48, Fault::withCode(kel::com::hr::typeMismatch));
  f.toolkit.click("Button3");
  EXPECT_EQ(f.brick->dispids(), (std::vector<kel::com::DispId>{22, 48}));
  EXPECT_EQ(f.toolkit.errorBoxes(),
            (std::vector<ErrorBox>{
                {"Kelmora", kel::com::systemMessage(kel::com::hr::typeMismatch).english()}}));
}

}  // namespace
