#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "brick/spirit_events.h"
#include "brick_interface/control_data.h"
#include "brick_interface/operations.h"
#include "brick_interface/properties.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/ui/control_host.h"

namespace kel::brick {

class SpiritEventSink;

// The typed binding to the brick control: a control host that creates the control by its class
// id, and one method per control operation, each a late-bound call by DISPID.
//
// Every operation obtains the control's _DSpirit dispatch reference (queried on first use and
// then cached), holds one more reference for the length of the call, passes its arguments in
// declared order and converts the result. A failed call throws: the control's exception
// information as com::ExceptionError, a failed query for _DSpirit (whatever its code) as
// InterfaceNotSupported, any
// other code as SystemError. A false or a value is never turned into an error here.
class TSpirit : public ui::ControlHost {
  using Op = brick_interface::Op;
  using Property = brick_interface::Property;

 public:
  TSpirit(std::string name, const com::ClassRegistry& registry,
          const brick_interface::ControlData& state);
  ~TSpirit() override;

  std::int16_t ReadValue(std::int16_t Kind, std::int16_t Number) {
    return call<Op::ReadValue, std::int16_t>(Kind, Number);
  }
  std::int16_t CloseTaskBlock() { return call<Op::CloseTaskBlock, std::int16_t>(); }
  bool RunTask(std::int16_t TaskNo) { return call<Op::RunTask, bool>(TaskNo); }
  bool SwitchOn(std::string_view Outputs) { return call<Op::SwitchOn, bool>(Outputs); }
  bool SwitchOff(std::string_view Outputs) { return call<Op::SwitchOff, bool>(Outputs); }
  bool SetDirectionA(std::string_view Outputs) { return call<Op::SetDirectionA, bool>(Outputs); }
  bool SetDirectionB(std::string_view Outputs) { return call<Op::SetDirectionB, bool>(Outputs); }
  bool OpenLink() { return call<Op::OpenLink, bool>(); }
  bool SetVariable(std::int16_t Index, std::int16_t Kind, std::int16_t Number) {
    return call<Op::SetVariable, bool>(Index, Kind, Number);
  }
  bool AddToVariable(std::int16_t Index, std::int16_t Kind, std::int16_t Number) {
    return call<Op::AddToVariable, bool>(Index, Kind, Number);
  }
  bool ProbeLinkA() { return call<Op::ProbeLinkA, bool>(); }
  bool OpenTaskBlock(std::int16_t TaskNo) { return call<Op::OpenTaskBlock, bool>(TaskNo); }
  bool SetupSensor(std::int16_t Sensor, std::int16_t Code) {
    return call<Op::SetupSensor, bool>(Sensor, Code);
  }
  bool SetupSensorMode(std::int16_t Sensor, std::int16_t Code, std::int16_t Parameter) {
    return call<Op::SetupSensorMode, bool>(Sensor, Code, Parameter);
  }
  bool SelectProgram(std::int16_t Program) { return call<Op::SelectProgram, bool>(Program); }
  bool OpenElseBranch() { return call<Op::OpenElseBranch, bool>(); }
  bool CloseIfBlock() { return call<Op::CloseIfBlock, bool>(); }
  bool CloseRepeatBlock() { return call<Op::CloseRepeatBlock, bool>(); }
  bool CloseWhileBlock() { return call<Op::CloseWhileBlock, bool>(); }
  bool OpenIfBlock(std::int16_t Kind1, std::int16_t Number1, std::int16_t Relation,
                   std::int16_t Kind2, std::int16_t Number2) {
    return call<Op::OpenIfBlock, bool>(Kind1, Number1, Relation, Kind2, Number2);
  }
  bool OpenWhileBlock(std::int16_t Kind1, std::int16_t Number1, std::int16_t Relation,
                      std::int16_t Kind2, std::int16_t Number2) {
    return call<Op::OpenWhileBlock, bool>(Kind1, Number1, Relation, Kind2, Number2);
  }
  bool Delay(std::int16_t Kind, std::int16_t Number) { return call<Op::Delay, bool>(Kind, Number); }
  bool OpenRepeatBlock(std::int16_t Kind, std::int16_t Number) {
    return call<Op::OpenRepeatBlock, bool>(Kind, Number);
  }
  bool ProbeLinkB() { return call<Op::ProbeLinkB, bool>(); }
  bool ProbeLinkC() { return call<Op::ProbeLinkC, bool>(); }
  bool CloseLink() { return call<Op::CloseLink, bool>(); }

  // The enumeration properties (32-bit), by property get and put.
  std::int32_t ComPortNo() { return getProperty(Property::ComPortNo); }
  void SetComPortNo(std::int32_t value) { putProperty(Property::ComPortNo, value); }
  std::int32_t LinkType() { return getProperty(Property::LinkType); }
  void SetLinkType(std::int32_t value) { putProperty(Property::LinkType, value); }
  std::int32_t PBrick() { return getProperty(Property::PBrick); }
  void SetPBrick(std::int32_t value) { putProperty(Property::PBrick, value); }

  // The operation `op` for a caller that holds its calls as data (a program's download): the same
  // call as the method of that name makes. The arguments must be of the kinds and number the
  // operation's row gives; other arguments throw std::invalid_argument and call nothing. The
  // answer is the method's, a boolean as 0 or 1.
  std::int16_t perform(Op op, std::span<const brick_interface::Argument> args);

  // The event slots, all empty unless someone binds them.
  TSpiritEvents Events;

 private:
  friend class SpiritEventSink;

  // Builds the arguments from the table's kinds and converts the result to the table's type;
  // a method whose argument or result types differ from its row does not compile.
  template <Op op, class R, class... Args>
  R call(Args... args) {
    static_assert(std::is_same_v<R, brick_interface::ResultOf<op>>,
                  "result type differs from the operation table");
    static_assert(sizeof...(Args) == brick_interface::operation(op).arity,
                  "argument count differs from the operation table");
    return callWith<op>(std::index_sequence_for<Args...>{}, args...);
  }

  template <Op op, std::size_t... I, class... Args>
  brick_interface::ResultOf<op> callWith(std::index_sequence<I...>, Args... args) {
    constexpr const brick_interface::Operation& info = brick_interface::operation(op);
    static_assert(((std::is_same_v<Args, std::int16_t> ==
                    (info.params[I] == brick_interface::Param::int16)) &&
                   ...),
                  "argument kinds differ from the operation table");
    const std::array<com::Variant, sizeof...(Args)> list{argument(args)...};
    const com::Variant result = invokeMethod(info.dispid, list);
    if constexpr (info.result == brick_interface::Result::boolean) {
      return result.toBool();
    } else {
      return result.toI2();
    }
  }

  static com::Variant argument(std::int16_t value) { return com::Variant::i2(value); }
  static com::Variant argument(std::string_view outputs) { return com::Variant::bstr(outputs); }

  com::Variant invokeMethod(com::DispId member, std::span<const com::Variant> args);
  std::int32_t getProperty(Property property);
  void putProperty(Property property, std::int32_t value);
  com::ComPtr<com::Dispatch> acquireDispatch();
  void connectEvents();
  void disconnectEvents() noexcept;

  com::ComPtr<com::Dispatch> dispatch_;  // empty until the first operation
  com::ComPtr<SpiritEventSink> sink_;
  std::uint32_t sinkCookie_ = 0;
};

}  // namespace kel::brick
