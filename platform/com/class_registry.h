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
  // Makes an object of a class the system knows, or answers empty when it knows none by that id.
  using SystemLookup = std::function<ComPtr<Unknown>(const Clsid&)>;

  // A second registration under the same id replaces the first.
  void add(const Clsid& clsid, Factory factory);
  void remove(const Clsid& clsid);
  // Whether a factory is registered here; the system lookup is not asked.
  bool contains(const Clsid& clsid) const;

  // Asked before the factories, so that a control installed on the system wins over the one
  // built in; the factory then only stands in where the system has none. Its errors pass through.
  void setSystemLookup(SystemLookup lookup);

  // A new object of the class; an id neither the system nor a factory knows throws
  // SystemError(classNotRegistered).
  ComPtr<Unknown> create(const Clsid& clsid) const;

  // A new object loaded with its persisted state. A control that offers no PersistData gets an
  // empty block only; otherwise creation fails with hr::noInterface. A refused block throws the
  // control's error.
  ComPtr<Unknown> createLoaded(const Clsid& clsid, std::span<const std::uint8_t> state) const;

 private:
  std::unordered_map<Clsid, Factory> factories_;
  SystemLookup systemLookup_;
};

}  // namespace kel::com
