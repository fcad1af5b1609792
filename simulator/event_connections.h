#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

namespace kel::sim {

// The sinks advised on the control's event interface. Each holds a reference until unadvised.
class EventConnections {
 public:
  std::uint32_t add(com::ComPtr<com::Dispatch> sink);
  bool remove(std::uint32_t cookie);

  // Calls every sink with the event, as a method. A sink may advise or unadvise meanwhile: the
  // call goes to the sinks connected when it began. What a sink answers is not the control's
  // business and is ignored.
  void fire(com::DispId event, std::span<const com::Variant> args);

 private:
  struct Connection {
    std::uint32_t cookie;
    com::ComPtr<com::Dispatch> sink;
  };
  std::vector<Connection> sinks_;
  std::uint32_t nextCookie_ = 1;
};

}  // namespace kel::sim
