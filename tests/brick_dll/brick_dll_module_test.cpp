#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <string>

#include "brick_interface/identity.h"
#include "platform/com/win32/server/server_registration.h"
#include "tests/brick_dll/loaded_brick.h"

// The DLL's exports: registration under the brick's class id, and when it may be unloaded.
namespace {

std::wstring classKey() {
  return kel::com::win32::classKey(kel::brick_interface::kSpiritClsid);
}

std::wstring registeredServer() {
  return kel::com::win32::registeredServer(kel::brick_interface::kSpiritClsid);
}

bool keyExists(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

// With the class free it registers as a control and unregisters without a trace; with another
// server there (the test server, or the real control on a real machine) it leaves it alone.
TEST(BrickDllModule, RegistersUnderTheClassIdOnlyWhereNoOtherServerIs) {
  kel::test::LoadedBrick dll;
  const std::wstring before = registeredServer();
  if (before.empty()) {
    ASSERT_EQ(dll.registerServer(), S_OK);
    EXPECT_EQ(registeredServer(), dll.path());
    EXPECT_TRUE(keyExists(classKey() + L"\\Control"));
    EXPECT_TRUE(keyExists(classKey() + L"\\MiscStatus\\1"));
    ASSERT_EQ(dll.unregisterServer(), S_OK);
    EXPECT_FALSE(keyExists(classKey()));
  } else {
    SCOPED_TRACE("another server is registered");
    EXPECT_EQ(dll.registerServer(), SELFREG_E_CLASS);
    EXPECT_EQ(registeredServer(), before);
    EXPECT_EQ(dll.unregisterServer(), S_OK);
    EXPECT_EQ(registeredServer(), before);
  }
}

// Sets the brick's class key aside for a test and puts it back afterwards, so that whatever is
// registered there (the test server, in the Wine run) is as it was for the tests that follow.
class SetAsideClass {
 public:
  static constexpr const wchar_t* kBackup = L"Software\\KelmoraTests\\SetAsideClass";

  SetAsideClass() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kBackup);
    HKEY present = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, classKey().c_str(), 0, KEY_READ, &present) !=
        ERROR_SUCCESS) {
      ready_ = true;  // nothing to keep
      return;
    }
    HKEY backup = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kBackup, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &backup,
                        nullptr) == ERROR_SUCCESS) {
      saved_ = RegCopyTreeW(present, nullptr, backup) == ERROR_SUCCESS;
      RegCloseKey(backup);
    }
    RegCloseKey(present);
    ready_ = saved_ && RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey().c_str()) == ERROR_SUCCESS;
  }
  ~SetAsideClass() {
    if (!ready_) return;
    RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey().c_str());
    if (saved_) {
      HKEY backup = nullptr;
      HKEY restored = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, kBackup, 0, KEY_READ, &backup) == ERROR_SUCCESS &&
          RegCreateKeyExW(HKEY_CLASSES_ROOT, classKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &restored, nullptr) == ERROR_SUCCESS) {
        EXPECT_EQ(RegCopyTreeW(backup, nullptr, restored), ERROR_SUCCESS);
      }
      if (restored) RegCloseKey(restored);
      if (backup) RegCloseKey(backup);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kBackup);
  }
  SetAsideClass(const SetAsideClass&) = delete;
  SetAsideClass& operator=(const SetAsideClass&) = delete;

  bool ready() const noexcept { return ready_; }

 private:
  bool saved_ = false;
  bool ready_ = false;
};

void writeServer(const std::wstring& value) {
  const std::wstring key = classKey() + L"\\InprocServer32";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

std::wstring rawServer() {
  wchar_t value[1024] = L"";
  DWORD size = sizeof value;
  const std::wstring key = classKey() + L"\\InprocServer32";
  RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
  return value;
}

std::wstring upper(std::wstring text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// regsvr32 on each kind of entry the class may already have: it registers only where the class
// is free or the entry names this DLL's file (quoted or not, in any case), and unregistering
// removes only such an entry of its own. Another server's entry stays as it was, also when its
// file is gone or its path is quoted.
TEST(BrickDllModule, RegistersOnlyWhereTheClassIsFreeOrAlreadyItsOwn) {
  kel::test::LoadedBrick dll;
  wchar_t self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::wstring otherFile = self;  // a file that is there, and no server of the class
  struct Case {
    const char* name;
    std::wstring entry;  // "" for no entry at all
    bool ours;
  } const cases[] = {
      {"free", L"", true},
      {"another server whose file is missing", L"C:\\nowhere\\missing-control.ocx", false},
      {"another server, its path quoted", L"\"" + otherFile + L"\"", false},
      {"another server, missing and quoted", L"\"C:\\no where\\missing-control.ocx\"", false},
      {"this DLL, its path quoted", L"\"" + dll.path() + L"\"", true},
      {"this DLL, in other letters", upper(dll.path()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAsideClass aside;
    ASSERT_TRUE(aside.ready()) << "the class key could not be set aside";
    if (!c.entry.empty()) writeServer(c.entry);
    if (c.ours) {
      EXPECT_EQ(dll.registerServer(), S_OK);
      EXPECT_EQ(rawServer(), dll.path());
      EXPECT_TRUE(keyExists(classKey() + L"\\Control"));
      EXPECT_EQ(dll.unregisterServer(), S_OK);
      EXPECT_FALSE(keyExists(classKey()));
    } else {
      EXPECT_EQ(dll.registerServer(), SELFREG_E_CLASS);
      EXPECT_EQ(rawServer(), c.entry);
      EXPECT_FALSE(keyExists(classKey() + L"\\Control"));
      EXPECT_EQ(dll.unregisterServer(), S_OK);
      EXPECT_EQ(rawServer(), c.entry);
    }
  }
}

TEST(BrickDllModule, StaysLoadedWhileAControlLives) {
  kel::test::LoadedBrick dll;
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
  {
    kel::test::NativePtr<IUnknown> control = dll.create();
    ASSERT_TRUE(control);
    EXPECT_EQ(kel::test::referencesOf(control.get()), 1u);
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

// A client may keep the factory, or lock the server, to make controls later without the DLL
// going meanwhile; the factory makes a new control each time and no aggregate.
TEST(BrickDllModule, AFactoryAndAServerLockKeepItLoaded) {
  kel::test::LoadedBrick dll;
  {
    const kel::test::NativePtr<IClassFactory> factory = dll.factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "a factory held";
    kel::test::NativePtr<IUnknown> first;
    kel::test::NativePtr<IUnknown> second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, first.putVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, second.putVoid()), S_OK);
    EXPECT_NE(first.get(), second.get());
    kel::test::NativePtr<IUnknown> aggregate;
    EXPECT_EQ(factory->CreateInstance(first.get(), IID_IUnknown, aggregate.putVoid()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(aggregate);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  }
  EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "the server locked, nothing else held";
  {
    const kel::test::NativePtr<IClassFactory> factory = dll.factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  }
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

}  // namespace
