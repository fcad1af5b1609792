#pragma once

#include <unknwn.h>

#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/com/win32/native/native_ptr.h"

namespace kel::com::win32 {

// One row of an object's table of interfaces: an id, and the interface of the object that
// answers it (null: not offered, or not now).
struct InterfaceRow {
  IID iid;
  void* answer;
};

// Reference counting and QueryInterface for an object of ours that implements the system's
// interfaces Is...: the counterpart of com::Object. IUnknown is answered with the first of Is...,
// every other id from the table the object gives in findInterface. Single-threaded, like the
// apartment the objects live in.
//
// An object counts its own references, is made by makeNative and goes with its last reference.
// Or it is part of another object (a control's connection point, say): made with that owner, it
// counts on the owner, which must outlive it, and its references never destroy it.
template <class... Is>
class NativeObject : public Is... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) final {
    if (!out) return E_POINTER;
    *out = IsEqualIID(iid, IID_IUnknown) ? static_cast<First*>(this) : findInterface(iid);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() final { return owner_ ? owner_->AddRef() : ++refs_; }
  ULONG STDMETHODCALLTYPE Release() final {
    if (owner_) return owner_->Release();
    const ULONG left = --refs_;
    // The last reference owns the object; unique_ptr makes the hand-over explicit.
    if (left == 0) std::unique_ptr<NativeObject> last(this);
    return left;
  }

  NativeObject(const NativeObject&) = delete;
  NativeObject& operator=(const NativeObject&) = delete;
  virtual ~NativeObject() = default;

 protected:
  NativeObject() = default;
  explicit NativeObject(IUnknown& owner) noexcept : owner_(&owner) {}

  // The object's table of interfaces besides IUnknown, usually lookUp over its rows.
  virtual void* findInterface(REFIID iid) noexcept = 0;

  // The interface I of this object, for a row of the table.
  template <class I>
  void* as() noexcept {
    return static_cast<I*>(this);
  }
  static void* lookUp(REFIID iid, std::initializer_list<InterfaceRow> table) noexcept {
    for (const InterfaceRow& row : table) {
      if (IsEqualIID(iid, row.iid)) return row.answer;
    }
    return nullptr;
  }

  // A reference of the object's own for the length of a call in which those it handed out may
  // all go (a sink it calls releases it, say).
  NativePtr<IUnknown> keepAlive() noexcept {
    return NativePtr<IUnknown>::retain(static_cast<First*>(this));
  }

 private:
  using First = std::tuple_element_t<0, std::tuple<Is...>>;
  IUnknown* owner_ = nullptr;
  ULONG refs_ = 0;
};

// Makes an object counted on its own and hands back its first reference.
template <class T, class... Args>
NativePtr<T> makeNative(Args&&... args) {
  return NativePtr<T>::retain(
      new T(std::forward<Args>(args)...));  // NOLINT(cppcoreguidelines-owning-memory)
}

}  // namespace kel::com::win32
