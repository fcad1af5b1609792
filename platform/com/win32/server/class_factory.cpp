/*
 * Hands out a COM class factory that makes objects through a plain function pointer. The factory
 * holds one lock on the module for its own lifetime, and LockServer adds or removes further ones
 * on the same count.
 */
#include "platform/com/win32/server/class_factory.h"

#include <new>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_object.h"

namespace kel::com::win32 {

namespace {

class ClassFactory final : public NativeObject<IClassFactory> {
 public:
  ClassFactory(ModuleCount& module, MakeServed make)
      : module_(&module), lock_(module), make_(make) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      // The caller's reference is the one it asks for; the one made with the object goes here.
      const NativePtr<IUnknown> made = make_(*module_);
      // When the object lacks `iid`, the query's failure is returned and `made` drops the only
      // reference, so the new object goes away with it.
      return made->QueryInterface(iid, out);
    } catch (const SystemError& error) {
      return error.code();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      module_->lock();
    } else {
      // The count does not know who locked it, so an unlock without its own earlier lock would
      // take away one that an object or a factory relies on.
      module_->unlock();
    }
    return S_OK;
  }

 private:
  void* findInterface(REFIID iid) noexcept override {
    return lookUp(iid, {{IID_IClassFactory, as<IClassFactory>()}});
  }

  ModuleCount* module_;
  // Independent of LockServer: with one LockServer(TRUE) outstanding, the factory accounts for two
  // locks, and releasing it still leaves one.
  ModuleLock lock_;
  MakeServed make_;
};

}  // namespace

NativePtr<IClassFactory> makeClassFactory(ModuleCount& module, MakeServed make) {
  return makeNative<ClassFactory>(module, make);
}

}  // namespace kel::com::win32
