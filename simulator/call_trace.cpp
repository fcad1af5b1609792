#include "simulator/call_trace.h"

#include "platform/com/result.h"
#include "platform/com/variant.h"
#include "simulator/operation_table.h"
#include "simulator/time_text.h"

namespace kel::sim {

namespace {

std::string memberName(com::DispId member, com::InvokeKind kind) {
  if (const OperationInfo* operation = findOperation(member)) return std::string(operation->name);
  std::string name;
  switch (member) {
    case dispid::comPortNo:
      name = "ComPortNo";
      break;
    case dispid::linkType:
      name = "LinkType";
      break;
    case dispid::pBrick:
      name = "PBrick";
      break;
    default:
      return "member " + std::to_string(member);
  }
  if (kind == com::InvokeKind::propertyGet) return "get " + name;
  if (kind == com::InvokeKind::propertyPut) return "set " + name;
  return name;
}

}  // namespace

std::string variantText(const com::Variant& value) {
  switch (value.type()) {
    case com::VarType::empty:
      return "empty";
    case com::VarType::i2:
      return std::to_string(value.toI2());
    case com::VarType::i4:
      return std::to_string(value.toI4());
    case com::VarType::boolean:
      return value.toBool() ? "true" : "false";
    case com::VarType::bstr:
      return "\"" + value.toBstr().toUtf8() + "\"";
  }
  return "?";
}

std::string TraceEntry::text() const {
  std::string line = timeText(at) + "  " + operation + "(" + arguments + ")";
  line += failed ? " failed: " : " -> ";
  return line + outcome;
}

void CallTrace::record(VirtualTime at, com::DispId member, com::InvokeKind kind,
                       std::span<const com::Variant> args, com::HResult code,
                       const com::Variant* result, const com::ExcepInfo* excep) {
  TraceEntry entry;
  entry.at = at;
  entry.operation = memberName(member, kind);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) entry.arguments += ", ";
    entry.arguments += variantText(args[i]);
  }
  if (com::failed(code)) {
    entry.failed = true;
    entry.outcome =
        excep && !excep->description.empty() ? excep->description : com::systemMessage(code);
  } else {
    entry.outcome = result && !result->isEmpty() ? variantText(*result) : "done";
  }
  entries_.push_front(std::move(entry));
  if (entries_.size() > capacity_) entries_.pop_back();
  ++recorded_;
}

}  // namespace kel::sim
