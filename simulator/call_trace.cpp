#include "simulator/call_trace.h"

#include "engine/time_text.h"
#include "platform/com/result.h"
#include "platform/com/variant.h"
#include "simulator/operation_table.h"

namespace kel::sim {

namespace {

std::string memberName(com::DispId member, com::InvokeKind kind) {
  if (const OperationInfo* operation = findOperation(member)) return std::string(operation->name);
  const PropertyInfo* property = findProperty(member);
  if (!property) return "member " + std::to_string(member);
  const std::string name(property->name);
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

bool TraceEntry::failed() const {
  return com::failed(code);
}

std::string TraceEntry::operation() const {
  return memberName(member, kind);
}

std::string TraceEntry::arguments() const {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += variantText(args[i]);
  }
  return text;
}

std::string TraceEntry::outcome() const {
  if (failed()) return description.empty() ? com::systemMessage(code) : description;
  return result.isEmpty() ? "done" : variantText(result);
}

std::string TraceEntry::text() const {
  std::string line = timeText(at) + "  " + operation() + "(" + arguments() + ")";
  line += failed() ? " failed: " : " -> ";
  return line + outcome();
}

void CallTrace::record(VirtualTime at, com::DispId member, com::InvokeKind kind,
                       std::span<const com::Variant> args, com::HResult code,
                       const com::Variant* result, const com::ExcepInfo* excep) {
  TraceEntry entry{at, member, kind, {args.begin(), args.end()}, code, {}, {}};
  if (com::failed(code)) {
    if (excep) entry.description = excep->description;
  } else if (result) {
    entry.result = *result;
  }
  entries_.push_front(std::move(entry));
  if (entries_.size() > capacity_) entries_.pop_back();
  ++recorded_;
}

}  // namespace kel::sim
