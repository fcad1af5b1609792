#pragma once

#include <functional>
#include <span>
#include <unordered_map>

#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace kel::com {

// Which class answers to which class id. The program fills one at start; tests fill their own.
class ClassRegistry {
 public:
  using Factory = std::function<ComPtr<Unknown>()>;

  // A second registration under the same id replaces the first.
  void add(const Clsid& clsid, Factory factory);
  void remove(const Clsid& clsid);
  bool contains(const Clsid& clsid) const;

  // A new object of the class; an unknown id throws SystemError(classNotRegistered).
  ComPtr<Unknown> create(const Clsid& clsid) const;

  // A new object loaded with its persisted state. A control that offers no PersistData gets an
  // empty block only; otherwise creation fails with hr::noInterface. A refused block throws the
  // control's error.
  ComPtr<Unknown> createLoaded(const Clsid& clsid, std::span<const std::uint8_t> state) const;

 private:
  std::unordered_map<Clsid, Factory> factories_;
};

}  // namespace kel::com
