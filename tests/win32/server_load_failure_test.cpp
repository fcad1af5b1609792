#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/result.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/com/win32/native/registered_server.h"
#include "platform/win32/wide_text.h"

// A class the system has registered with a server that cannot be loaded: the error names the
// class, the file its registration names, and why the file did not load.
namespace {

namespace hr = kel::com::hr;
using kel::narrow;

// A class of this test alone, registered only while a case runs.
constexpr kel::com::Clsid kBroken =
    kel::com::Guid::literal("{0BADC0DE-5E7F-4C1D-9A1B-6B1F2C3D4E5F}");

// Owns the registry key for one scope. It is not copyable, since a copy's destructor would delete
// the key while the other still needs it.
class BrokenRegistration {
 public:
  explicit BrokenRegistration(const std::wstring& server) {
    const std::wstring key = kel::com::win32::classKey(kBroken) + L"\\InprocServer32";
    // REG_SZ data is sized in bytes with the terminator, so an empty path still stores 2 bytes.
    EXPECT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, server.c_str(),
                              static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  ~BrokenRegistration() {
    // Deletes the class key with everything below it, InprocServer32 included.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kel::com::win32::classKey(kBroken).c_str());
  }
  BrokenRegistration(const BrokenRegistration&) = delete;
  BrokenRegistration& operator=(const BrokenRegistration&) = delete;
};

std::wstring tempFile(const wchar_t* name, const std::string& bytes) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is used.
  std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
  return path;
}

std::string randomBytes() {
  // A fixed seed gives the same bytes on every run.
  std::mt19937 random(20);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string fromWin32(DWORD error, const std::string& file) {
  std::string text = kel::com::systemMessage(hr::code(0x80070000u | error)).english();
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, file);
  return text;
}

TEST(ServerLoadFailure, NamesTheClassTheFileAndWhyItDidNotLoad) {
  const std::wstring text = tempFile(L"kelmora-text-control.dll", "This is no DLL.\r\n");
  const std::wstring noise = tempFile(L"kelmora-noise-control.dll", randomBytes());
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring notAControl = std::wstring(system) + L"\\version.dll";
  const std::string missing = "C:\\nowhere\\kelmora-missing.ocx";
  struct Case {
    const char* name;
    std::wstring registered;
    std::string file;
    std::vector<std::string> reasons;  // any of these; none: the system's text for its code
  } const cases[] = {
      {"a missing file",
       kel::widen(missing),
       missing,
       {fromWin32(ERROR_FILE_NOT_FOUND, missing), fromWin32(ERROR_MOD_NOT_FOUND, missing),
        fromWin32(ERROR_PATH_NOT_FOUND, missing)}},
      {"a missing file, quoted",
       L"\"" + kel::widen(missing) + L"\"",
       missing,
       {fromWin32(ERROR_FILE_NOT_FOUND, missing), fromWin32(ERROR_MOD_NOT_FOUND, missing),
        fromWin32(ERROR_PATH_NOT_FOUND, missing)}},
      {"a text file", text, narrow(text), {fromWin32(ERROR_BAD_EXE_FORMAT, narrow(text))}},
      {"random bytes", noise, narrow(noise), {fromWin32(ERROR_BAD_EXE_FORMAT, narrow(noise))}},
      {"an empty path", L"", "", {"its registration names no file."}},
      {"a DLL that is not a control", notAControl, narrow(notAControl), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BrokenRegistration registration(c.registered);
    try {
      (void)kel::com::win32::createSystemObject(kBroken);
      ADD_FAILURE() << "made, or taken for no registration at all";
    } catch (const kel::com::ServerNotLoaded& e) {
      EXPECT_TRUE(kel::com::failed(e.code()));
      EXPECT_EQ(e.clsid(), kBroken);
      EXPECT_EQ(e.file(), c.file);
      if (c.reasons.empty()) {
        EXPECT_EQ(e.reason(), kel::com::systemMessage(e.code()).english());
        EXPECT_NE(e.reason().rfind("Error 0x", 0), 0u) << e.reason() << ": a code, no reason";
      } else {
        EXPECT_NE(std::find(c.reasons.begin(), c.reasons.end(), e.reason()), c.reasons.end())
            << e.reason();
      }
      EXPECT_EQ(e.what(), "The class " + kBroken.toString() + " could not be loaded from \"" +
                              c.file + "\": " + e.reason());
    }
  }
  DeleteFileW(text.c_str());
  DeleteFileW(noise.c_str());
}

}  // namespace
