/*
 * Turns class ids into new objects, asking an optional system lookup first and the registered
 * factories second. Loading persisted state builds on plain creation, so both follow the same
 * order of lookup and raise the same errors for an unknown class.
 */
#include "platform/com/class_registry.h"

#include <utility>

#include "platform/com/errors.h"
#include "platform/com/persist.h"

namespace kel::com {

void ClassRegistry::add(const Clsid& clsid, Factory factory) {
  factories_[clsid] = std::move(factory);
}

void ClassRegistry::remove(const Clsid& clsid) {
  factories_.erase(clsid);
}

bool ClassRegistry::contains(const Clsid& clsid) const {
  return factories_.contains(clsid);
}

void ClassRegistry::setSystemLookup(SystemLookup lookup) {
  systemLookup_ = std::move(lookup);
}

ComPtr<Unknown> ClassRegistry::create(const Clsid& clsid) const {
  if (systemLookup_) {
    if (ComPtr<Unknown> object = systemLookup_(clsid)) return object;
  }
  const auto found = factories_.find(clsid);
  if (found == factories_.end()) throw SystemError(hr::classNotRegistered);
  ComPtr<Unknown> object = found->second();
  // A factory that returns nothing counts as a failure, so callers never receive an empty pointer.
  if (!object) throw SystemError(hr::fail);
  return object;
}

ComPtr<Unknown> ClassRegistry::createLoaded(const Clsid& clsid,
                                            std::span<const std::uint8_t> state) const {
  ComPtr<Unknown> object = create(clsid);
  ComPtr<PersistData> persist;
  const HResult offered = object.query(persist);
  if (failed(offered)) {
    // Without the interface there is nowhere to put the state, so only an empty block may be
    // dropped silently. Where it is offered, load is called even with an empty block.
    if (state.empty()) return object;
    throwFailure(offered);
  }
  ExcepInfo excep;
  check(persist->load(state, &excep), &excep);
  return object;
}

}  // namespace kel::com
