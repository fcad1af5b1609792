#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <string>

#include "platform/com/win32/server/server_registration.h"
#include "simulator/identity.h"
#include "tests/brick_dll/loaded_brick.h"

// The DLL's exports: registration under the brick's class id, and when it may be unloaded.
namespace {

std::wstring classKey() {
  return kel::com::win32::classKey(kel::sim::kBrickClsid);
}

std::wstring registeredServer() {
  return kel::com::win32::registeredServer(kel::sim::kBrickClsid);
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
