#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What kelmora.exe carries besides its code: the version resource, the icon, the manifest and
// the imports it and kelmora-brick.dll start with.
// The exe is loaded as a data file, so none of its code runs; the manifest is then handed to the
// system to show that it is accepted and does what it is there for.
namespace {

std::wstring widen(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

const std::wstring& programPath() {
  static const std::wstring path = widen(KEL_PROGRAM_EXE);
  return path;
}

const std::wstring kVersion = widen(KEL_VERSION);

struct ModuleFree {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

struct IconDestroy {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroy>;

struct ActCtxRelease {
  void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActCtx = std::unique_ptr<void, ActCtxRelease>;

// While it lives, `context` is the thread's activation context.
class Activation {
 public:
  explicit Activation(HANDLE context) { active_ = ActivateActCtx(context, &cookie_) != FALSE; }
  ~Activation() {
    if (active_) DeactivateActCtx(0, cookie_);
  }
  Activation(const Activation&) = delete;
  Activation& operator=(const Activation&) = delete;
  bool active() const { return active_; }

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

Module loadProgramAsData() {
  return Module(LoadLibraryExW(programPath().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

std::string_view resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, found)};
}

class ProgramResources : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program) << "cannot load " << KEL_PROGRAM_EXE << " as data, error "
                         << GetLastError();
  }
  Module program = loadProgramAsData();
};

TEST_F(ProgramResources, VersionResourceCarriesTheProjectVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(programPath().c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource, error " << GetLastError();
  std::vector<std::byte> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(programPath().c_str(), 0, size, info.data()));

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  const DWORD high = MAKELONG(KEL_VERSION_MINOR, KEL_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, KEL_VERSION_PATCH);
  EXPECT_EQ(fixed.dwFileVersionMS, high);
  EXPECT_EQ(fixed.dwFileVersionLS, low);
  EXPECT_EQ(fixed.dwProductVersionMS, high);
  EXPECT_EQ(fixed.dwProductVersionLS, low);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u) << "a debug, patched or pre-release exe";

  // The strings are found through the translation the resource declares.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_GE(length, 2 * sizeof(WORD));
  const auto* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);

  const struct {
    const wchar_t* key;
    std::wstring expected;
  } strings[] = {
      {L"ProductName", L"Kelmora"},          {L"FileDescription", L"Kelmora"},
      {L"ProductVersion", kVersion},         {L"FileVersion", kVersion},
      {L"OriginalFilename", L"kelmora.exe"}, {L"InternalName", L"kelmora"},
  };
  for (const auto& row : strings) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + row.key;
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    wchar_t* text = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), row.expected);
  }
}

// An icon group as the resource compiler stores it: a header, then one entry per image.
#pragma pack(push, 2)
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
struct IconGroupEntry {
  BYTE width;  // 0 stands for 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, FirstIconGroupHoldsTheSizesWindowsDraws) {
  // Explorer and the taskbar show the exe's first icon group, which is number 1.
  const std::string_view group =
      resourceBytes(program.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), sizeof(IconGroupHeader)) << "no icon group 1";
  const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
  EXPECT_EQ(header->type, 1) << "not an icon group";
  ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
  std::set<int> sizes;
  for (WORD i = 0; i < header->count; ++i) {
    const int size = entries[i].width == 0 ? 256 : entries[i].width;
    SCOPED_TRACE("the " + std::to_string(size) + " px image");
    EXPECT_EQ(entries[i].width, entries[i].height) << "not square";
    EXPECT_EQ(entries[i].bitsPerPixel, 32) << "no alpha channel";
    EXPECT_FALSE(resourceBytes(program.get(), MAKEINTRESOURCEW(entries[i].id),
                               MAKEINTRESOURCEW(3))  // RT_ICON
                     .empty())
        << "the group names an image the exe does not have";
    sizes.insert(size);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 256}));

  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE("loaded at " + std::to_string(size) + " px");
    Icon icon(static_cast<HICON>(
        LoadImageW(program.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0)));
    ASSERT_TRUE(icon) << "error " << GetLastError();
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &parts));
    BITMAP colour{};
    GetObjectW(parts.hbmColor, sizeof colour, &colour);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
  }
}

// The DLLs `module`, loaded as a data file, imports, by their names in capitals; none where
// its headers are not an image's.
std::set<std::string> importedDlls(HMODULE module) {
  // Mapped as an image, the tables lie at their relative addresses.
  const auto* base =
      reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
  const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos.e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::set<std::string> names;
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || nt.Signature != IMAGE_NT_SIGNATURE ||
      imports.VirtualAddress == 0) {
    ADD_FAILURE() << "no image's import table";
    return names;
  }
  for (const auto* d =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       d->Name != 0; ++d) {
    std::string name(reinterpret_cast<const char*>(base + d->Name));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    names.insert(name);
  }
  return names;
}

// Every DLL the exe imports is loaded, with what it brings, before the window can be made, at
// every start, and so is every DLL kelmora-brick.dll imports where a host has it registered;
// those only some runs need (the shell's line splitting, the save dialog, a screen reader's
// library, the automation library for a control's strings, variants and type library) are
// looked up when first used. An import more here is start-up time and working set: see
// bench/win32/compare_startup.sh.
TEST_F(ProgramResources, ImportsOnlyTheDllsEveryStartNeeds) {
  const std::set<std::string> everyStart{"ADVAPI32.DLL", "COMCTL32.DLL", "GDI32.DLL",
                                         "KERNEL32.DLL", "MSVCRT.DLL",   "OLE32.DLL",
                                         "USER32.DLL"};
  EXPECT_EQ(importedDlls(program.get()), everyStart) << KEL_PROGRAM_EXE;
  const Module brick(LoadLibraryExW(widen(KEL_BRICK_DLL).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(brick) << "cannot load " << KEL_BRICK_DLL << " as data, error " << GetLastError();
  EXPECT_EQ(importedDlls(brick.get()), everyStart) << KEL_BRICK_DLL;
}

TEST_F(ProgramResources, ManifestIsEmbeddedWhereTheLoaderLooks) {
  // An exe's manifest is resource 1 of type 24 (RT_MANIFEST); under any other number the loader
  // ignores it.
  const std::string_view manifest =
      resourceBytes(program.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty()) << "no manifest";
  const std::string version = std::string("version=\"") + KEL_VERSION + ".0\"";
  const std::string wanted[] = {
      "name=\"Kelmora.Kelmora\" " + version,
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
      ">false</dpiAware>",
      ">unaware</dpiAwareness>",
      ">true</gdiScaling>",
  };
  for (const std::string& fragment : wanted) {
    SCOPED_TRACE(fragment);
    EXPECT_NE(manifest.find(fragment), std::string_view::npos);
  }
}

// Where the thread's current activation context takes `name` from (a DLL, or a window class with
// `section` ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION): the identity of the
// side-by-side assembly, or empty when nothing redirects it and the system's own is used.
std::wstring assemblyServing(ULONG section, const wchar_t* name) {
  ACTCTX_SECTION_KEYED_DATA found{};
  found.cbSize = sizeof found;
  if (!FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr, section, name,
                                &found)) {
    return {};
  }
  ActCtx context(found.hActCtx);
  DWORD index = found.ulAssemblyRosterIndex;
  SIZE_T needed = 0;
  QueryActCtxW(0, context.get(), &index, AssemblyDetailedInformationInActivationContext, nullptr, 0,
               &needed);
  std::vector<std::byte> buffer(needed);
  if (needed == 0 ||
      !QueryActCtxW(0, context.get(), &index, AssemblyDetailedInformationInActivationContext,
                    buffer.data(), buffer.size(), &needed)) {
    return L"(an assembly that cannot be queried, error " + std::to_wstring(GetLastError()) + L")";
  }
  const auto& info =
      *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
  // e.g. Microsoft.Windows.Common-Controls,processorArchitecture="x86",...,version="6.0.2600.0"
  return {info.lpAssemblyEncodedAssemblyIdentity,
          info.ulEncodedAssemblyIdentityLength / sizeof(wchar_t)};
}

// For messages: every name and identity here is ASCII.
std::string narrow(std::wstring_view text) {
  std::string ascii;
  for (const wchar_t c : text) ascii += c < 128 ? static_cast<char>(c) : '?';
  return ascii;
}

TEST_F(ProgramResources, SystemAcceptsTheManifestAndItBringsCommonControlsSix) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = programPath().c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  ActCtx context(CreateActCtxW(&request));
  if (context.get() == INVALID_HANDLE_VALUE) {
    context.release();
    FAIL() << "the system refuses the manifest, error " << GetLastError();
  }

  // This test exe has no manifest of its own: it gets the system's first common controls, and
  // the program, whose manifest this is, version 6 for the DLL and the window classes its
  // window is made of (group boxes are buttons too).
  const struct {
    ULONG section;
    const wchar_t* name;
  } redirected[] = {
      {ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll"},
      {ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION, L"Button"},
      {ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION, L"Static"},
  };
  for (const auto& row : redirected) {
    SCOPED_TRACE(narrow(row.name) + " without the manifest");
    EXPECT_EQ(narrow(assemblyServing(row.section, row.name)), "");
  }
  Activation activation(context.get());
  ASSERT_TRUE(activation.active()) << "error " << GetLastError();
  for (const auto& row : redirected) {
    SCOPED_TRACE(narrow(row.name) + " with the program's manifest");
    const std::string identity = narrow(assemblyServing(row.section, row.name));
    EXPECT_EQ(identity.rfind("Microsoft.Windows.Common-Controls,", 0), 0u) << identity;
    EXPECT_NE(identity.find("version=\"6."), std::string::npos) << identity;
  }
}

}  // namespace
