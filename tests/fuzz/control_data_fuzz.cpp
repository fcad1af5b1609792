// The simulated control's loader under random state blocks of any size: a block is taken whole
// or refused with a sentence, and what was taken is what the control then reports.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "brick_interface/control_data.h"
#include "brick_interface/identity.h"
#include "brick_interface/properties.h"
#include "platform/com/class_registry.h"
#include "platform/com/errors.h"
#include "platform/com/persist.h"
#include "simulator/error_source.h"
#include "simulator/registration.h"
#include "simulator/saved_state.h"

namespace {

using namespace kel;

void require(bool holds) {
  if (!holds) std::abort();
}

// A little-endian word of the block, read here from the documented layout.
std::uint32_t word(std::span<const std::uint8_t> block, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= std::uint32_t{block[at + i]} << (8 * i);
  return value;
}

std::int32_t property(com::Dispatch& control, brick_interface::Property member) {
  com::Variant value;
  require(control.invoke(brick_interface::dispid(member), com::InvokeKind::propertyGet, {}, &value,
                         nullptr) == com::hr::ok);
  return value.toI4();
}

// Loads `block` into a new control, directly and through the registry as the window does.
void load(std::span<const std::uint8_t> block) {
  const com::ComPtr<com::Unknown> object = sim::createSimulatedBrick();
  com::ComPtr<com::PersistData> persist;
  com::ComPtr<com::Dispatch> dispatch;
  require(object.query(persist) == com::hr::ok && object.query(dispatch) == com::hr::ok);

  com::ExcepInfo excep;
  const com::HResult code = persist->load(block, &excep);
  if (code == com::hr::ok) {
    require(block.empty() || block.size() == brick_interface::ControlData::kSize);
    const sim::Settings defaults;
    const bool empty = block.empty();
    const auto comPort = empty ? defaults.comPortNo : static_cast<std::int32_t>(word(block, 12, 4));
    const auto link = empty ? defaults.linkType : static_cast<std::int32_t>(word(block, 16, 2));
    const auto brick = empty ? defaults.pBrick : static_cast<std::int32_t>(word(block, 18, 2));
    require(empty || word(block, 0, 4) == brick_interface::ControlData::kVersion);
    require(property(*dispatch, brick_interface::Property::ComPortNo) == comPort && comPort >= 0 &&
            comPort <= 255);
    require(property(*dispatch, brick_interface::Property::LinkType) == link && link >= 0 &&
            link <= 2);
    require(property(*dispatch, brick_interface::Property::PBrick) == brick && brick >= 0 &&
            brick <= 1);
  } else {
    require(code == com::hr::exception);
    require(!excep.description.empty() && excep.source == sim::kErrorSource);
  }
  // A control takes its state once.
  com::ExcepInfo again;
  require(persist->load(block, &again) == com::hr::exception && !again.description.empty());

  com::ClassRegistry registry;
  sim::registerSimulatedBrick(registry);
  try {
    require(static_cast<bool>(registry.createLoaded(brick_interface::kSpiritClsid, block)));
    require(code == com::hr::ok);
  } catch (const com::ExceptionError& error) {
    require(code == com::hr::exception && error.description() == excep.description);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  load(bytes);
  // Most random blocks fail on the version; the same bytes behind a valid version and size reach
  // the extent and settings checks.
  if (size >= 4) {
    std::uint8_t block[brick_interface::ControlData::kSize] = {0x00, 0x00, 0x01, 0x00};
    for (std::size_t i = 4; i < brick_interface::ControlData::kSize; ++i)
      block[i] = data[(i - 4) % size];
    load(block);
  }
  return 0;
}
