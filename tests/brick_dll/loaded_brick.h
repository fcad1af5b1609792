#pragma once

#include <gtest/gtest.h>
#include <ocidl.h>
#include <windows.h>

#include <string>

#include "platform/com/win32/native/native_ptr.h"

namespace kel::test {

using com::win32::NativePtr;

// kelmora-brick.dll loaded straight from the build, not through the registry, so that these
// tests reach it whatever is registered under the brick's class id.
class LoadedBrick {
 public:
  LoadedBrick();
  ~LoadedBrick();
  LoadedBrick(const LoadedBrick&) = delete;
  LoadedBrick& operator=(const LoadedBrick&) = delete;

  // The class factory DllGetClassObject hands out; fails the test when there is none.
  NativePtr<IClassFactory> factory() const;
  // A new control, as its IUnknown; fails the test when none can be made.
  NativePtr<IUnknown> create() const;
  HRESULT canUnloadNow() const;
  HRESULT registerServer() const;
  HRESULT unregisterServer() const;
  std::wstring path() const;
  HMODULE module() const noexcept { return module_; }

 private:
  HMODULE module_ = nullptr;
};

// Asks `object` for `iid`, failing the test when it is not there.
template <class T>
NativePtr<T> ask(const NativePtr<IUnknown>& object, REFIID iid) {
  NativePtr<T> out;
  EXPECT_EQ(object.query(iid, out), S_OK) << "the control does not answer an interface it should";
  return out;
}

// The reference count `object` has, as AddRef and Release tell it.
ULONG referencesOf(IUnknown* object);

// One call by DISPID: `args` in declared order.
HRESULT invoke(IDispatch& dispatch, DISPID member, WORD flags, std::initializer_list<VARIANT> args,
               VARIANT* result = nullptr, EXCEPINFO* excep = nullptr);
VARIANT i2(short value);
VARIANT i4(long value);
// The caller frees it with VariantClear.
VARIANT bstr(const wchar_t* text);

}  // namespace kel::test
