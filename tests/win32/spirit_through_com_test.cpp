#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/form1.h"
#include "platform/com/errors.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/registration.h"
#include "tests/app/expected_calls.h"
#include "tests/win32/test_server_client.h"

// The binding and the window's handlers against a control the system made: the registered test
// server, under the brick's class id, as a person's installed control would be.
namespace {

using kel::com::Variant;

// An expected call as the server writes it down.
std::string logged(const kel::test::ExpectedCall& call) {
  std::string out = std::to_string(call.dispid) + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) out += ",";
    const Variant& arg = call.args[i];
    out += arg.type() == kel::com::VarType::i2 ? "i2:" + std::to_string(arg.toI2())
                                               : "bstr:" + arg.toBstr().toUtf8();
  }
  return out + ")";
}

std::string logged(const std::vector<kel::test::ExpectedCall>& calls) {
  std::string out;
  for (const auto& call : calls) out += (out.empty() ? "" : ";") + logged(call);
  return out;
}

// The program's registry: the simulated brick stands by, the system is asked first.
struct ProgramRegistry {
  ProgramRegistry() {
    kel::sim::registerSimulatedBrick(registry);
    kel::com::win32::useSystemClasses(registry);
  }
  kel::com::ClassRegistry registry;
};

// Form1 on the headless layer, its Spirit1 made through the system.
struct SystemForm1 : ProgramRegistry {
  SystemForm1() {
    form.create();
    form.show();
  }
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::app::TForm1 form{application, registry};
  kel::test::TestServerClient server{form.Spirit1.control()};
};

TEST(SpiritThroughCom, TheWindowsControlDataReachesTheServer) {
  SystemForm1 f;
  EXPECT_EQ(f.server.loadedState(), "000001008B070000B806000000000000010001000000");
  EXPECT_EQ(f.server.callLog(), "");  // FormCreate makes no call
}

// Every event of the window sends exactly its calls, across real COM, in declared order and
// with the declared argument types.
TEST(SpiritThroughCom, EachEventsCallsCrossAsTheyAreDeclared) {
  const std::map<std::string, std::function<void(SystemForm1&)>> triggers{
      {"Lineares Prg.", [](SystemForm1& f) { f.toolkit.click("Button3"); }},
      {"WHILE", [](SystemForm1& f) { f.toolkit.click("Button9"); }},
      {"LOOP", [](SystemForm1& f) { f.toolkit.click("Button10"); }},
      {"IF-THEN-ELSE", [](SystemForm1& f) { f.toolkit.click("Button11"); }},
      {"Verbindung?", [](SystemForm1& f) { f.toolkit.click("Button2"); }},
      {"Start Task", [](SystemForm1& f) { f.toolkit.click("Button6"); }},
      {"Timer an", [](SystemForm1& f) { f.toolkit.click("Button7"); }},
      {"Timer aus", [](SystemForm1& f) { f.toolkit.click("Button8"); }},
      {"Timer1 tick",
       [](SystemForm1& f) {
         f.form.Timer1.setEnabled(true);
         f.toolkit.advance(std::chrono::milliseconds(200));
         f.form.Timer1.setEnabled(false);
       }},
  };
  ASSERT_EQ(triggers.size(), kel::test::eventRows().size());
  for (const kel::test::EventRow& row : kel::test::eventRows()) {
    SCOPED_TRACE(row.name);
    SystemForm1 f;
    triggers.at(row.name)(f);
    EXPECT_EQ(f.server.callLog(), logged(row.calls));
    EXPECT_TRUE(f.toolkit.errorBoxes().empty());
  }
}

TEST(SpiritThroughCom, ResultsReachTheHandlers) {
  SystemForm1 f;
  // "Verbindung?" reads the probes: a 16-bit boolean 0 is false.
  f.server.nextResult(Variant::boolean(true));  // OpenLink
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");
  f.server.reset();
  f.server.nextResult(Variant::booleanBits(0));  // OpenLink's answer, ignored
  f.toolkit.click("Button2");
  EXPECT_EQ(f.form.Button2.caption(), "OK");  // ProbeLinkA answered the default true

  // Negative readings stay what they are.
  f.server.nextResult(Variant::i2(-7));
  EXPECT_EQ(f.form.Spirit1.ReadValue(9, 0), -7);
  f.server.nextResult(Variant::booleanBits(0));
  EXPECT_FALSE(f.form.Spirit1.RunTask(0));
  f.server.nextResult(Variant::booleanBits(1));
  EXPECT_TRUE(f.form.Spirit1.RunTask(0));
}

TEST(SpiritThroughCom, AControlExceptionBecomesTheErrorTheBoxShows) {
  SystemForm1 f;
  f.server.failNext("Keine Antwort vom Baustein.", "Spirit.1", "C:\\spirit.hlp", 310, 0, 1001,
                    false);
  try {
    f.form.Spirit1.OpenLink();
    FAIL() << "no error";
  } catch (const kel::com::ExceptionError& error) {
    EXPECT_STREQ(error.what(), "Keine Antwort vom Baustein.");
    EXPECT_EQ(error.description(), "Keine Antwort vom Baustein.");
    EXPECT_EQ(error.source(), "Spirit.1");
    EXPECT_EQ(error.helpFile(), "C:\\spirit.hlp");
    EXPECT_EQ(error.helpContext(), 310u);
    EXPECT_EQ(error.controlCode(), kel::com::hr::code(0x80040200 + 1001));
  }
  // Through a handler it ends that handler and reaches the box; the binding goes on working.
  f.server.reset();
  f.server.failNext("Der Baustein ist aus.", "Spirit.1", "", 0, 0, 1, false);
  f.toolkit.click("Button6");
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(f.toolkit.errorBoxes()[0].title, "Kelmora");
  EXPECT_EQ(f.toolkit.errorBoxes()[0].text, "Der Baustein ist aus.");
  f.toolkit.click("Button6");
  EXPECT_EQ(f.server.callLog(), "22();22();14(i2:0)");
}

// The binding holds one reference of its own for the cached dispatch interface from its first
// call on; calls, failing ones included, leave the count where they found it; and when the
// window goes, every object of the server goes with it.
TEST(SpiritThroughCom, ReferencesBalanceFromCreationToTheEnd) {
  ASSERT_EQ(kel::test::liveServerObjects(), 0);
  {
    SystemForm1 f;
    EXPECT_EQ(kel::test::liveServerObjects(), 1);
    const std::int32_t created = f.server.references();
    f.form.Spirit1.OpenLink();
    const std::int32_t cached = f.server.references();
    EXPECT_EQ(cached, created + 1);
    f.toolkit.click("Button10");
    f.server.failNext("No.", "Spirit.1", "", 0, 0, 1, false);
    f.toolkit.click("Button2");
    EXPECT_EQ(f.toolkit.errorBoxes().size(), 1u);
    EXPECT_EQ(f.server.references(), cached);
  }
  EXPECT_EQ(kel::test::liveServerObjects(), 0);
}

}  // namespace
