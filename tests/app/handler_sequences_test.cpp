#include <gtest/gtest.h>

#include "tests/app/expected_calls.h"

namespace {

using kel::test::EventRow;
using kel::test::Form1Fixture;

// Every event makes exactly its calls, in order, with literal arguments of the right types,
// and a second time the same calls again from the start.
TEST(HandlerSequences, EachEventMakesItsCallsAndTheSameAgainTheSecondTime) {
  for (const EventRow& row : kel::test::eventRows()) {
    SCOPED_TRACE(row.name);
    Form1Fixture f;
    row.trigger(f);
    kel::test::expectCalls(*f.brick, 0, row.calls);
    const auto first = f.brick->calls.size();
    row.trigger(f);
    kel::test::expectCalls(*f.brick, first, row.calls);
    EXPECT_TRUE(f.toolkit.errorBoxes().empty());
    EXPECT_FALSE(f.brick->overlapped);
  }
}

// The first operation obtains the dispatch reference; every later one reuses it, and the
// binding holds the same number of references between events.
TEST(HandlerSequences, TheDispatchReferenceIsTakenOnceAndReferencesStayBalanced) {
  Form1Fixture f;
  EXPECT_EQ(f.brick->dispatchQueries, 0);
  f.toolkit.click("Button10");
  EXPECT_EQ(f.brick->dispatchQueries, 1);
  const auto settled = f.brick->references();
  for (const EventRow& row : kel::test::eventRows()) {
    SCOPED_TRACE(row.name);
    row.trigger(f);
    EXPECT_EQ(f.brick->references(), settled);
  }
  EXPECT_EQ(f.brick->dispatchQueries, 1);
}

// Results are ignored where the handlers say so: false answers and odd values change nothing
// in what the downloads send.
TEST(HandlerSequences, DownloadsIgnoreEveryResult) {
  for (const EventRow& row : kel::test::eventRows()) {
    if (row.kind != EventRow::Kind::download) continue;
    SCOPED_TRACE(row.name);
    Form1Fixture f;
    for (const auto& call : row.calls) {
      f.brick->setResult(call.dispid, call.dispid == 6 ? kel::com::Variant::i2(-7)
                                                       : kel::com::Variant::boolean(false));
    }
    row.trigger(f);
    kel::test::expectCalls(*f.brick, 0, row.calls);
    EXPECT_TRUE(f.toolkit.errorBoxes().empty());
  }
}

}  // namespace
