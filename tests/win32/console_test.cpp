// The Windows program's command line as a person meets it: typed at a command prompt, whose
// console shows what the program writes, or with its output sent to files. The console is one
// this test makes for itself and reads back cell by cell, as the person would see it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/command_line_arguments.h"
#include "platform/console/companion_command.h"
#include "platform/console/handle_buffer.h"
#include "platform/win32/wide_text.h"

namespace {

using kel::narrow;
using kel::widen;
using kel::console::HandleBuffer;

constexpr SHORT kWidth = 300;  // no line of these tests wraps
constexpr SHORT kHeight = 100;

// A console of this process's own, emptied for each test.
class Console {
 public:
  Console() {
    FreeConsole();
    allocated_ = AllocConsole() != FALSE;
    if (!allocated_) {
      problem_ = "AllocConsole failed, error " + std::to_string(GetLastError());
      return;
    }
    buffer_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) {
      problem_ = "CONOUT$ did not open, error " + std::to_string(GetLastError());
    } else if (!SetConsoleScreenBufferSize(buffer_, {kWidth, kHeight})) {
      // Under Wine without a display the console has no buffer at all.
      problem_ = "the console's buffer cannot be sized, error " + std::to_string(GetLastError());
    }
  }
  ~Console() {
    if (buffer_ != INVALID_HANDLE_VALUE) CloseHandle(buffer_);
    if (allocated_) FreeConsole();
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Why the test has no console of its own, or nothing.
  const std::string& problem() const { return problem_; }
  HANDLE handle() const { return buffer_; }

  void clear() {
    DWORD written = 0;
    FillConsoleOutputCharacterW(buffer_, L' ', DWORD{kWidth} * kHeight, {0, 0}, &written);
    SetConsoleCursorPosition(buffer_, {0, 0});
  }

  // What the console shows, its lines up to the cursor without their trailing blanks, each
  // ended by "\n" but the one the cursor stands in.
  std::string text() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(buffer_, &info)) return "(no console)";
    std::string shown;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
      std::wstring cells(static_cast<std::size_t>(kWidth), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(buffer_, cells.data(), kWidth, {0, row}, &read);
      cells.resize(read);
      cells.erase(cells.find_last_not_of(L' ') + 1);
      shown += narrow(cells);
      if (row < info.dwCursorPosition.Y) shown += '\n';
    }
    return shown;
  }

 private:
  bool allocated_ = false;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  std::string problem_;
};

Console& console() {
  static Console made;
  return made;
}

std::string readFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of the test's own under the system's temporary folder, gone with the test.
class Folder {
 public:
  Folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"kelmora-console-" + std::to_wstring(GetCurrentProcessId()) +
            L"-" + widen(testing::UnitTest::GetInstance()->current_test_info()->name());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~Folder() {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileW((path_ + L"\\" + found.cFileName).c_str());
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(std::wstring_view name) const {
    return path_ + L"\\" + std::wstring(name);
  }
  void write(std::wstring_view name, std::string_view bytes) const {
    std::ofstream(std::filesystem::path(*this / name), std::ios::binary) << bytes;
  }

 private:
  std::wstring path_;
};

TEST(CommandLineArguments, AreWhatWasTypedInUtf8WithoutTheProgramsName) {
  const struct {
    const wchar_t* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {L"", {}},
      {L"kelmora.exe", {}},
      {L"kelmora.exe \t ", {}},
      {L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"", {}},
      {L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"  ", {}},
      {L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"--help", {"--help"}},
      {L"\"C:\\Program Files\\Kelmora\\kelmora.exe\" --check a.txt", {"--check", "a.txt"}},
      {L"kelmora --calls \"Mein Programm.txt\"", {"--calls", "Mein Programm.txt"}},
      {L"kelmora --check Gr\u00F6\u00DFe.txt \u20AC.txt \u30ED\u30DC.txt \U0001F916.txt",
       {"--check",
        "Gr\xC3\xB6\xC3\x9F"
        "e.txt",
        "\xE2\x82\xAC.txt", "\xE3\x83\xAD\xE3\x83\x9C.txt", "\xF0\x9F\xA4\x96.txt"}},
      {L"kelmora \"\" x", {"", "x"}},
      {L"kelmora C:\\a\\b\\ a\\\\\\\"b", {"C:\\a\\b\\", "a\\\"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.line));
    EXPECT_EQ(kel::console::commandLineArguments(c.line), c.arguments);
  }
}

// The pieces a text may come in: whole, and cut at every byte, with a flush at the cut.
std::vector<std::pair<std::string, std::string>> cuts(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pieces;
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    pieces.emplace_back(text.substr(0, cut), text.substr(cut));
  }
  return pieces;
}

const std::string kUmlauts =
    "Gr\xC3\xBC\xC3\x9F"
    "e, 5 \xE2\x82\xAC\n";

TEST(HandleBuffer, GivesAFileTheBytesAsTheyAreWithLfLineEnds) {
  const Folder folder;
  for (const auto& [first, second] : cuts(kUmlauts + "on A\nwait 0.50 s\n")) {
    SCOPED_TRACE(first.size());
    const std::wstring path = folder / L"out.txt";
    {
      const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      HandleBuffer buffer(file, false);
      std::ostream out(&buffer);
      out << first << std::flush << second;
      out.flush();
      EXPECT_TRUE(out.good());
      CloseHandle(file);
    }
    EXPECT_EQ(readFile(path), first + second);
  }
}

TEST(HandleBuffer, ShowsUtf8InTheConsoleEvenWhenAFlushCutsACharacter) {
  Console& shown = console();
  ASSERT_EQ(shown.problem(), "") << "no console of its own for the test";
  for (const auto& [first, second] : cuts(kUmlauts)) {
    SCOPED_TRACE(first.size());
    shown.clear();
    {
      HandleBuffer buffer(shown.handle(), true);
      std::ostream out(&buffer);
      out << first << std::flush << second;
      out.flush();
      EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(shown.text(), kUmlauts);
  }
}

TEST(HandleBuffer, AWriteThatFailsFailsTheStream) {
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  CloseHandle(reader);  // nobody reads: every write fails
  {
    HandleBuffer buffer(writer, false);
    std::ostream out(&buffer);
    out << "OpenLink()\n";
    out.flush();
    EXPECT_TRUE(out.bad());
    // The system's reason is kept, for the line that says so.
    EXPECT_TRUE(buffer.fault() == ERROR_NO_DATA || buffer.fault() == ERROR_BROKEN_PIPE)
        << buffer.fault();
  }
  CloseHandle(writer);
}

// kelmora.com hands kelmora.exe the arguments exactly as they were typed after its own name.
TEST(CompanionCommandLine, IsTheProgramWithTheArgumentsAsTyped) {
  const std::wstring exe = L"C:\\Program Files\\Kelmora\\kelmora.exe";
  const struct {
    const wchar_t* line;
    const wchar_t* command;
    bool arguments;
  } cases[] = {
      {L"kelmora", L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"", false},
      {L"kelmora   ", L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"   ", false},
      {L"kelmora --check a.txt", L"\"C:\\Program Files\\Kelmora\\kelmora.exe\" --check a.txt",
       true},
      {L"\"C:\\Program Files\\Kelmora\\kelmora.com\" --calls \"Mein Programm.txt\"",
       L"\"C:\\Program Files\\Kelmora\\kelmora.exe\" --calls \"Mein Programm.txt\"", true},
      {L"\"kelmora\"--version", L"\"C:\\Program Files\\Kelmora\\kelmora.exe\" --version", true},
      {L"kelmora\t\"\" a\\\\\\\"b", L"\"C:\\Program Files\\Kelmora\\kelmora.exe\"\t\"\" a\\\\\\\"b",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.line));
    EXPECT_EQ(kel::console::companionCommandLine(c.line, exe), c.command);
    EXPECT_EQ(kel::console::hasArguments(c.line), c.arguments);
    // The program reads what the companion was given.
    EXPECT_EQ(kel::console::commandLineArguments(kel::console::companionCommandLine(c.line, exe)),
              kel::console::commandLineArguments(c.line));
  }
}

// Where the program's standard output or error goes when it starts: nowhere (typed at a prompt,
// the console is all there is), a file of the test's (replaced as "> file" does, or appended to
// as ">> file" does), the NUL device (a character device, as a console is, and still no
// console), or a pipe that nobody reads any more.
enum class To { console, file, appended, nul, closedPipe };

struct Ran {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out, err, console;
};

Ran runProgram(const Folder& folder, const std::wstring& arguments, To out, To err,
               const char* program = KEL_PROGRAM_EXE, const wchar_t* input = nullptr) {
  Console& shown = console();
  shown.clear();
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const auto file = [&](To to, const wchar_t* name) {
    if (to == To::console) return HANDLE{nullptr};
    if (to == To::closedPipe) {
      HANDLE reader = nullptr, writer = nullptr;
      if (!CreatePipe(&reader, &writer, &inherited, 0)) return HANDLE{nullptr};
      CloseHandle(reader);
      return writer;
    }
    const std::wstring path = to == To::nul ? L"NUL" : folder / name;
    const HANDLE opened = CreateFileW(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
        to == To::appended ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // As the prompt's ">>" leaves it: at the end of what the file holds.
    if (to == To::appended) SetFilePointer(opened, 0, nullptr, FILE_END);
    return opened;
  };
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file(out, L"stdout");
  startup.hStdError = file(err, L"stderr");
  startup.hStdInput = input ? CreateFileW((folder / input).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          &inherited, OPEN_EXISTING, 0, nullptr)
                            : nullptr;
  std::wstring line = L"\"" + widen(program) + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  Ran ran;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      folder.path().c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start " << program << ", error " << GetLastError();
  } else {
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "the program did not end within 60 s";
      TerminateProcess(process.hProcess, 1);
    }
    GetExitCodeProcess(process.hProcess, &ran.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdOutput, startup.hStdError, startup.hStdInput}) {
    if (handle) CloseHandle(handle);
  }
  if (out == To::file || out == To::appended) ran.out = readFile(folder / L"stdout");
  if (err == To::file || err == To::appended) ran.err = readFile(folder / L"stderr");
  ran.console = shown.text();
  return ran;
}

const std::string kLoop =
    "forward A B C\n"
    "repeat 5 times\n"
    "  on A B C\n"
    "  wait 0.50 s\n"
    "  off A C\n"
    "  wait 0.50 s\n";
const std::string kLoopCalls =
    "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSetDirectionA(\"012\")\n"
    "OpenRepeatBlock(2, 5)\nSwitchOn(\"012\")\nDelay(2, 50)\nSwitchOff(\"02\")\n"
    "Delay(2, 50)\nCloseRepeatBlock()\nCloseTaskBlock()\n";
// "Fehler-ß.txt" and "Schleife-äü€.txt", as the program writes them.
const std::string kFaulty = "Fehler-\xC3\x9F.txt";
const std::string kFaultyErrors =
    kFaulty + ":1:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)\n" + kFaulty +
    ":2:6: error: unknown output \"D\": the outputs are A, B and C\n";

TEST(ProgramCommandLine, WritesToTheStartersConsoleOrWhereItsOutputWasSent) {
  ASSERT_EQ(console().problem(), "") << "no console of its own for the test";
  const Folder folder;
  folder.write(L"Schleife-\u00E4\u00FC\u20AC.txt", kLoop);
  folder.write(L"Fehler-\u00DF.txt", "repaet 5 times\n  on D\n");
  const struct {
    const wchar_t* arguments;
    To to, errorsTo;
    DWORD exitCode;
    std::string out, err, console;
  } cases[] = {
      {L"--version", To::console, To::console, 0, "", "", "kelmora " KEL_VERSION "\n"},
      {L"--check Fehler-\u00DF.txt", To::console, To::console, 1, "", "", kFaultyErrors},
      {L"--frob", To::console, To::console, 2, "", "",
       "Kelmora: unknown option --frob (see kelmora --help)\n"},
      // Redirected streams are used as they are, and the console stays as it was.
      {L"--calls \"Schleife-\u00E4\u00FC\u20AC.txt\"", To::file, To::file, 0, kLoopCalls, "", ""},
      {L"--check Fehler-\u00DF.txt", To::file, To::file, 1, "", kFaultyErrors, ""},
      // One stream sent away, the other still on the console.
      {L"--calls \"Schleife-\u00E4\u00FC\u20AC.txt\"", To::console, To::file, 0, "", "",
       kLoopCalls},
      {L"--calls Fehler-\u00DF.txt", To::file, To::console, 1, "", "", kFaultyErrors},
      {L"--calls \"Schleife-\u00E4\u00FC\u20AC.txt\"", To::nul, To::console, 0, "", "", ""},
  };
  // kelmora.exe itself, and kelmora.com, which a prompt runs for "kelmora" and waits for: the
  // same output, in the same console, and the same exit code.
  for (const char* program : {KEL_PROGRAM_EXE, KEL_PROGRAM_COM}) {
    for (const auto& c : cases) {
      const auto sent = [](To to, const char* stream) {
        return to == To::file  ? std::string(" ") + stream + "file"
               : to == To::nul ? std::string(" ") + stream + "NUL"
                               : std::string();
      };
      SCOPED_TRACE(std::string(program) + " " + narrow(c.arguments) + sent(c.to, ">") +
                   sent(c.errorsTo, "2>"));
      const Ran ran = runProgram(folder, c.arguments, c.to, c.errorsTo, program);
      EXPECT_EQ(ran.exitCode, c.exitCode);
      EXPECT_EQ(ran.out, c.out);
      EXPECT_EQ(ran.err, c.err);
      EXPECT_EQ(ran.console, c.console);
    }
  }
}

// The CSV through standard output: for "-", and for any name of the file that standard output
// is appended to, after what the file held.
TEST(ProgramCommandLine, WritesTheCsvThroughTheStreamStandardOutputGoesTo) {
  ASSERT_EQ(console().problem(), "") << "no console of its own for the test";
  const Folder folder;
  folder.write(L"loop.txt", kLoop);
  const Ran alone =
      runProgram(folder, L"--run loop.txt --seconds 1 --csv timeline.csv", To::file, To::file);
  ASSERT_EQ(alone.exitCode, 0u) << alone.err;
  const std::string csv = readFile(folder / L"timeline.csv");
  ASSERT_EQ(csv.rfind("time_ms,signal,value\n", 0), 0u) << csv;
  for (const wchar_t* name : {L"-", L"stdout", L".\\STDOUT"}) {
    SCOPED_TRACE(narrow(name));
    folder.write(L"stdout", "earlier run\n");
    const Ran ran = runProgram(folder, std::wstring(L"--run loop.txt --seconds 1 --csv ") + name,
                               To::appended, To::file);
    EXPECT_EQ(ran.exitCode, 0u) << ran.err;
    EXPECT_EQ(ran.out, "earlier run\n" + csv);
  }
}

// Output that cannot be written is said, with exit code 1: never a silent 0.
TEST(ProgramCommandLine, SaysWhenStandardOutputCannotBeWritten) {
  ASSERT_EQ(console().problem(), "") << "no console of its own for the test";
  const Folder folder;
  folder.write(L"loop.txt", kLoop);
  for (const wchar_t* arguments :
       {L"--version", L"--help", L"--calls loop.txt", L"--run loop.txt --trace --seconds 1"}) {
    SCOPED_TRACE(narrow(arguments));
    const Ran ran = runProgram(folder, arguments, To::closedPipe, To::file);
    EXPECT_EQ(ran.exitCode, 1u);
    EXPECT_EQ(ran.err.rfind("Kelmora: cannot write to standard output: ", 0), 0u) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  }
}

// "-" reads standard input, as it was sent: a file, here.
TEST(ProgramCommandLine, ReadsAProgramTextFromStandardInput) {
  ASSERT_EQ(console().problem(), "") << "no console of its own for the test";
  const Folder folder;
  folder.write(L"loop.txt", kLoop);
  folder.write(L"bad.txt", "repaet 5 times\n");
  for (const char* program : {KEL_PROGRAM_EXE, KEL_PROGRAM_COM}) {
    SCOPED_TRACE(program);
    const Ran calls = runProgram(folder, L"--calls -", To::file, To::file, program, L"loop.txt");
    EXPECT_EQ(calls.exitCode, 0u) << calls.err;
    EXPECT_EQ(calls.out, kLoopCalls);
    const Ran bad = runProgram(folder, L"--check -", To::file, To::file, program, L"bad.txt");
    EXPECT_EQ(bad.exitCode, 1u);
    EXPECT_EQ(bad.err,
              "<stdin>:1:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)\n");
  }
}

}  // namespace
