#include "brick/spirit_debugger.h"

#include "brick/spirit.h"
#include "platform/com/errors.h"

namespace kel::brick {

std::optional<SpiritDebugger> SpiritDebugger::of(TSpirit& spirit) {
  com::ComPtr<com::Dispatch> found;
  const com::HResult code =
      spirit.control().queryInterface(brick_interface::debugger::kIid, found.putVoid());
  if (com::failed(code) || !found) return std::nullopt;
  return SpiritDebugger(std::move(found));
}

com::Variant SpiritDebugger::invoke(com::DispId member, std::span<const com::Variant> args) {
  com::Variant result;
  com::ExcepInfo excep;
  com::check(dispatch_->invoke(member, com::InvokeKind::method, args, &result, &excep), &excep);
  return result;
}

}  // namespace kel::brick
