#include "tests/brick_dll/loaded_brick.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <vector>

#include "brick_interface/identity.h"
#include "platform/com/win32/native/native_guid.h"

namespace kel::test {

namespace {

// Null when the DLL has no such export. Nothing checks `Function` against the real export, so the
// caller has to name its exact signature and calling convention.
template <class Function>
Function* exported(HMODULE module, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

LoadedBrick::LoadedBrick() : module_(LoadLibraryW(KEL_BRICK_DLL)) {
  // EXPECT, because ASSERT returns from the function it stands in and does not compile in a
  // constructor.
  EXPECT_NE(module_, nullptr) << "kelmora-brick.dll did not load from " << KEL_BRICK_DLL_UTF8;
}

LoadedBrick::~LoadedBrick() {
  // CoFreeUnusedLibraries would ask DllCanUnloadNow; here the test owns the handle itself.
  if (module_) FreeLibrary(module_);
}

NativePtr<IClassFactory> LoadedBrick::factory() const {
  NativePtr<IClassFactory> factory;
  auto* getClassObject =
      exported<HRESULT STDAPICALLTYPE(REFCLSID, REFIID, void**)>(module_, "DllGetClassObject");
  if (!getClassObject) {
    ADD_FAILURE() << "no DllGetClassObject";
    return factory;
  }
  const CLSID clsid = com::win32::toNative(brick_interface::kSpiritClsid);
  EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, factory.putVoid()), S_OK);
  return factory;
}

NativePtr<IUnknown> LoadedBrick::create() const {
  NativePtr<IUnknown> made;
  const NativePtr<IClassFactory> maker = factory();
  if (!maker) return made;
  EXPECT_EQ(maker->CreateInstance(nullptr, IID_IUnknown, made.putVoid()), S_OK);
  return made;
}

HRESULT LoadedBrick::canUnloadNow() const {
  auto* function = exported<HRESULT STDAPICALLTYPE()>(module_, "DllCanUnloadNow");
  // E_NOTIMPL stands for a missing export, so the caller gets a failure code instead of a call
  // through null.
  return function ? function() : E_NOTIMPL;
}

HRESULT LoadedBrick::registerServer() const {
  auto* function = exported<HRESULT STDAPICALLTYPE()>(module_, "DllRegisterServer");
  return function ? function() : E_NOTIMPL;
}

HRESULT LoadedBrick::unregisterServer() const {
  auto* function = exported<HRESULT STDAPICALLTYPE()>(module_, "DllUnregisterServer");
  return function ? function() : E_NOTIMPL;
}

std::wstring LoadedBrick::path() const {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module_, path, MAX_PATH);
  return std::wstring(path, length);
}

ULONG referencesOf(IUnknown* object) {
  // Release returns the count it leaves, so a count of 1 goes to 2 and comes back as 1.
  object->AddRef();
  return object->Release();
}

HRESULT invoke(IDispatch& dispatch, DISPID member, WORD flags, std::initializer_list<VARIANT> args,
               VARIANT* result, EXCEPINFO* excep) {
  // DISPPARAMS takes the last argument first: 4, 2, 9 is passed as 9, 2, 4. The copies are
  // shallow, so a BSTR stays the caller's to free.
  std::vector<VARIANT> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                    static_cast<UINT>(reversed.size()), 0};
  // A property put has to name its new value with this DISPID. Named arguments come first in the
  // array, which after the reversal is the last one declared. It is declared outside the `if`
  // because `params` points to it until Invoke returns.
  DISPID put = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  // Initialises without freeing, so `result` may be uninitialised, but a value still in it has to
  // be cleared by the caller beforehand.
  if (result) VariantInit(result);
  return dispatch.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, excep,
                         nullptr);
}

VARIANT i2(short value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I2;
  V_I2(&v) = value;
  return v;
}

VARIANT i4(long value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

VARIANT bstr(const wchar_t* text) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = SysAllocString(text);
  return v;
}

}  // namespace kel::test
