// The real program's command line in the language of the locale it starts in: German under a
// German locale, English under C, an unknown locale or none; the place of a diagnostic, the
// calls, the trace and the CSV the same in every language.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/process/program_process.h"

namespace {

using kel::test::Outcome;
using kel::test::readFile;
using kel::test::writeFile;
namespace fs = std::filesystem;

struct Session {
  const char* name;
  std::vector<std::string> locale;
  bool german;
};

void PrintTo(const Session& session, std::ostream* out) {
  *out << session.name;
}

const Session kSessions[] = {
    {"LANG_German", {"LANG=de_DE.UTF-8"}, true},
    {"LC_MESSAGES_German", {"LANG=en_US.UTF-8", "LC_MESSAGES=de_AT.UTF-8"}, true},
    {"LANGUAGE_German", {"LANG=en_US.UTF-8", "LANGUAGE=de"}, true},
    {"LC_ALL_C_over_LANG", {"LANG=de_DE.UTF-8", "LANGUAGE=de", "LC_ALL=C"}, false},
    {"unknown_locale", {"LANG=xx_YY.UTF-8"}, false},
    {"no_locale", {}, false},
};

class CommandLineLanguage : public kel::test::ProgramProcess,
                            public ::testing::WithParamInterface<Session> {
 protected:
  CommandLineLanguage() {
    locale = GetParam().locale;
    writeFile(dir / "bad.txt", "repeat 2 times\n  on A\n  off A\n  repaet 5 times\n");
    writeFile(dir / "loop.txt",
              "forward A B C\nrepeat 5 times\n  on A B C\n  wait 0.50 s\n  off A C\n"
              "  wait 0.50 s\n");
  }
  const char* said(const char* english, const char* german) const {
    return GetParam().german ? german : english;
  }
};

TEST_P(CommandLineLanguage, DiagnosticsKeepTheirPlaceAndSayTheRestInTheLanguage) {
  const Outcome checked = run({"--check", "bad.txt"});
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.err,
            said("bad.txt:4:3: error: unknown command \"repaet\" (did you mean \"repeat\"?)\n",
                 "bad.txt:4:3: Fehler: unbekannter Befehl \"repaet\" (meinten Sie \"repeat\"?)\n"));
  writeFile(dir / "inputs.csv", "time_ms,signal,value\n0,light 2,40\n10,touch 4,1\n");
  const Outcome inputs = run({"--run", "loop.txt", "--inputs", "inputs.csv"});
  EXPECT_EQ(inputs.exitCode, 1);
  EXPECT_EQ(inputs.err, said("inputs.csv:3: error: input 4 does not exist: inputs are 1 to 3\n",
                             "inputs.csv:3: Fehler: Eingang 4 gibt es nicht: die Eingänge sind 1 "
                             "bis 3\n"));
}

TEST_P(CommandLineLanguage, WrongOptionsAndTheHelpAreInTheLanguage) {
  const Outcome wrong = run({"--check", "bad.txt", "--bogus"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.err, said("Kelmora: unknown option --bogus (see kelmora --help)\n",
                            "Kelmora: unbekannte Option --bogus (siehe kelmora --help)\n"));
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind(said("Usage: kelmora ", "Aufruf: kelmora "), 0), 0u) << help.out;
  const Outcome missing = run({"--check", "none.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err.rfind(said("Kelmora: none.txt: cannot read it: ",
                                   "Kelmora: none.txt: kann nicht gelesen werden: "),
                              0),
            0u)
      << missing.err;
}

// The calls, the trace and the CSV are formats that scripts read: the same bytes in every
// language, with the point in their numbers.
TEST_P(CommandLineLanguage, TheCallsTraceAndCsvAreTheSameInEveryLanguage) {
  const auto inEnglish = [this](std::vector<std::string> args) {
    const std::vector<std::string> own = std::exchange(locale, {});
    const Outcome outcome = run(std::move(args));
    locale = own;
    return outcome;
  };
  EXPECT_EQ(run({"--calls", "loop.txt"}).out, inEnglish({"--calls", "loop.txt"}).out);
  const Outcome ran = run({"--run", "loop.txt", "--seconds", "2", "--trace", "--csv", "-"});
  const Outcome englishRun =
      inEnglish({"--run", "loop.txt", "--seconds", "2", "--trace", "--csv", "-"});
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out, englishRun.out);
  EXPECT_NE(ran.out.find("time_ms,signal,value\n"), std::string::npos);
  // The trace on standard error, beside the CSV on standard output.
  EXPECT_NE(ran.err.find("0.000 s  SetDirectionA(\"012\") -> true\n"), std::string::npos)
      << ran.err;
}

INSTANTIATE_TEST_SUITE_P(Sessions, CommandLineLanguage, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param.name); });

// The system's own words for a failure come from the system, in German where it has them: the
// C library's translations and a German locale, here one of the test's own (LOCPATH).
using SystemReason = kel::test::ProgramProcess;

TEST_F(SystemReason, IsGermanWhereTheSystemHasItInGerman) {
  const fs::path locales = dir / "locales";
  fs::create_directories(locales);
  const std::string make =
      "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0 || !fs::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
    GTEST_SKIP() << "no localedef or no German messages of the C library";
  }
  // With LOCPATH set the C library's newlocale keeps the path it searched, and the sanitizers'
  // build would say so at the program's end.
  writeFile(dir / "lsan.supp", "leak:__argz_add_sep\n");
  locale = {"LANG=de_DE.UTF-8", "LOCPATH=" + locales.string(),
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (dir / "lsan.supp").string()};
  const Outcome missing = run({"--check", "none.txt"});
  EXPECT_EQ(
      missing.err,
      "Kelmora: none.txt: kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden\n");
  writeFile(dir / "loop.txt", "on A\n");
  const Outcome full = run({"--calls", "loop.txt"}, kel::test::Output::to("/dev/full"));
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err,
            "Kelmora: Die Standardausgabe kann nicht geschrieben werden: Auf dem Gerät ist kein "
            "Speicherplatz mehr verfügbar\n");
  locale.push_back("LC_ALL=C");
  EXPECT_EQ(run({"--check", "none.txt"}).err,
            "Kelmora: none.txt: cannot read it: No such file or directory\n");
}

}  // namespace
