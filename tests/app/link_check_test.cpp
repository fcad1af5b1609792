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

const ProbeCase kProbeCases[] = {
    {"all three true",
     Answer::yes,
     Answer::yes,
     Answer::yes,
     {kOpenLink, kProbeA, kProbeB, kProbeC},
     "OK",
     false},
    {"A false", Answer::no, Answer::yes, Answer::yes, {kOpenLink, kProbeA}, "Not OK", false},
    {"A true, B false",
     Answer::yes,
     Answer::no,
     Answer::yes,
     {kOpenLink, kProbeA, kProbeB},
     "Not OK",
     false},
    {"A and B true, C false",
     Answer::yes,
     Answer::yes,
     Answer::no,
     {kOpenLink, kProbeA, kProbeB, kProbeC},
     "Not OK",
     false},
    {"A raises",
     Answer::raise,
     Answer::yes,
     Answer::yes,
     {kOpenLink, kProbeA},
     "Verbindung?",
     true},
    {"B raises",
     Answer::yes,
     Answer::raise,
     Answer::yes,
     {kOpenLink, kProbeA, kProbeB},
     "Verbindung?",
     true},
    {"C raises",
     Answer::yes,
     Answer::yes,
     Answer::raise,
     {kOpenLink, kProbeA, kProbeB, kProbeC},
     "Verbindung?",
     true},
};

void script(kel::test::RecordingControl& control, kel::com::DispId probe, Answer answer) {
  if (answer == Answer::raise) {
    control.failNext(probe, Fault::exception("The brick does not answer."));
  } else {
    control.queueResult(probe, Variant::boolean(answer == Answer::yes));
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
  script(*f.brick, kProbeB, Answer::raise);
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");
  script(*f.brick, kProbeC, Answer::no);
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
