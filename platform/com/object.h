#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace kel::com {

// Reference counting and interface lookup for objects that implement the interfaces Is...
// Each interface must expose a static `iid`; Unknown is answered with the first interface.
// Single-threaded, like the apartment the objects live in.
template <class... Is>
class Object : public Is... {
 public:
  HResult queryInterface(const Iid& id, void** out) override {
    if (!out) return hr::pointer;
    *out = nullptr;
    if (id == Unknown::iid) {
      *out = static_cast<First*>(this);
    } else {
      (void)((id == Is::iid ? (*out = static_cast<Is*>(this), true) : false) || ...);
      if (!*out) *out = findInterface(id);
    }
    if (!*out) return hr::noInterface;
    addRef();
    return hr::ok;
  }
  std::uint32_t addRef() override { return ++refs_; }
  std::uint32_t release() override {
    const std::uint32_t left = --refs_;
    // The last reference owns the object; unique_ptr makes the hand-over explicit.
    if (left == 0) std::unique_ptr<Object> last(this);
    return left;
  }

  std::uint32_t references() const noexcept { return refs_; }

  virtual ~Object() = default;

 protected:
  // Further interfaces an object answers that are not in Is... (a sink's event id, say).
  virtual void* findInterface(const Iid&) { return nullptr; }

 private:
  using First = std::tuple_element_t<0, std::tuple<Is...>>;
  std::uint32_t refs_ = 0;
};

// Creates an object and hands back its first reference.
template <class T, class... Args>
ComPtr<T> makeObject(Args&&... args) {
  return ComPtr<T>::retain(
      new T(std::forward<Args>(args)...));  // NOLINT(cppcoreguidelines-owning-memory)
}

}  // namespace kel::com
