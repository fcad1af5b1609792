#include <gtest/gtest.h>

#include <optional>

#include "tests/app/expected_calls.h"

namespace {

using kel::com::Variant;
using kel::test::Fault;
using kel::test::Form1Fixture;

constexpr kel::com::DispId kOpenLink = 22, kProbeA = 37, kProbeB = 77, kProbeC = 79;

// How one probe answers: true, false, or with an error.
enum class Answer { yes, no, raise };

struct ProbeCase {
  const char* why;
  Answer a, b, c;
  std::vector<kel::com::DispId> calls;
  const char* caption;  // after the first click, which starts from "Verbindung?"
  bool errorBox;
};

using enum Answer;

// clang-format off
const ProbeCase kProbeCases[] = {
  // why                    A      B      C      calls                                    caption        error box
  {"all three true",        yes,   yes,   yes,   {kOpenLink, kProbeA, kProbeB, kProbeC},  "OK",          false},
  {"A false",               no,    yes,   yes,   {kOpenLink, kProbeA},                    "Not OK",      false},
  {"A true, B false",       yes,   no,    yes,   {kOpenLink, kProbeA, kProbeB},           "Not OK",      false},
  {"A and B true, C false", yes,   yes,   no,    {kOpenLink, kProbeA, kProbeB, kProbeC},  "Not OK",      false},
  {"A raises",              raise, yes,   yes,   {kOpenLink, kProbeA},                    "Verbindung?", true},
  {"B raises",              yes,   raise, yes,   {kOpenLink, kProbeA, kProbeB},           "Verbindung?", true},
  {"C raises",              yes,   yes,   raise, {kOpenLink, kProbeA, kProbeB, kProbeC},  "Verbindung?", true},
};
// clang-format on

void script(kel::test::RecordingControl& control, kel::com::DispId probe, Answer answer) {
  if (answer == raise) {
    control.failNext(probe, Fault::exception("The brick does not answer."));
  } else {
    control.queueResult(probe, Variant::boolean(answer == yes));
  }
}

TEST(LinkCheck, TheProbesStopAtTheFirstFalseAndTheCaptionTellsTheAnswer) {
  for (const ProbeCase& c : kProbeCases) {
    SCOPED_TRACE(c.why);
    Form1Fixture f;
    script(*f.brick, kProbeA, c.a);
    script(*f.brick, kProbeB, c.b);
    script(*f.brick, kProbeC, c.c);
    f.toolkit.click("Button2");
    EXPECT_EQ(f.brick->dispids(), c.calls);
    EXPECT_EQ(f.form.Button2.caption(), c.caption);
    EXPECT_EQ(f.toolkit.errorBoxes().size(), c.errorBox ? 1u : 0u);
  }
}

// Each click checks again and writes its own answer; a failing check keeps the last one.
TEST(LinkCheck, EveryClickRepeatsTheCheckAndAnErrorKeepsTheLastAnswer) {
  Form1Fixture f;
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");
  script(*f.brick, kProbeB, raise);
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");
  script(*f.brick, kProbeC, no);
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "Not OK");
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");
  EXPECT_EQ(f.toolkit.errorBoxes().size(), 1u);
}

// OpenLink's answer is not looked at: a false one still leads to the probes.
TEST(LinkCheck, AFalseOpenLinkIsIgnored) {
  Form1Fixture f;
  f.brick->setResult(kOpenLink, Variant::boolean(false));
  f.toolkit.click("Button2");
  EXPECT_EQ(f.brick->dispids(),
            (std::vector<kel::com::DispId>{kOpenLink, kProbeA, kProbeB, kProbeC}));
  EXPECT_EQ(f.form.Button2.caption(), "OK");
}

}  // namespace
