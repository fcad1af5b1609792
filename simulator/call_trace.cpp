#include "simulator/call_trace.h"

#include <algorithm>

#include "brick_interface/operations.h"
#include "brick_interface/properties.h"
#include "engine/time_text.h"
#include "platform/com/result.h"
#include "platform/com/variant.h"
#include "platform/text/translate.h"

namespace kel::sim {

namespace {

using brick_interface::dispid;
using brick_interface::Op;

// A read changes nothing on the brick, so folding its repeats hides no order that matters; a
// download's commands keep every line in their order, repeated ones too.
bool onlyReads(com::DispId member, com::InvokeKind kind) {
  return kind == com::InvokeKind::propertyGet || member == dispid(Op::ReadValue) ||
         member == dispid(Op::ProbeLinkA) || member == dispid(Op::ProbeLinkB) ||
         member == dispid(Op::ProbeLinkC);
}

std::string memberName(com::DispId member, com::InvokeKind kind) {
  if (const auto* operation = brick_interface::findOperation(member)) {
    return std::string(operation->name);
  }
  const auto* property = brick_interface::findProperty(member);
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
  if (failed()) return description.empty() ? text::said(com::systemMessage(code)) : description;
  return result.isEmpty() ? "done" : variantText(result);
}

bool TraceEntry::sameCall(const TraceEntry& other) const {
  // `at` and `repeats` stay out of the comparison, as they differ between an entry and the poll
  // that repeats it.
  return member == other.member && kind == other.kind && args == other.args && code == other.code &&
         result == other.result && description == other.description;
}

std::string TraceEntry::text() const {
  std::string line = timeText(at) + "  " + operation() + "(" + arguments() + ")";
  line += failed() ? " failed: " : " -> ";
  line += outcome();
  if (repeats > 1) line += "  x" + std::to_string(repeats);
  return line;
}

void CallTrace::record(VirtualTime at, com::DispId member, com::InvokeKind kind,
                       std::span<const com::Variant> args, com::HResult code,
                       const com::Variant* result, const com::ExcepInfo* excep) {
  TraceEntry entry{at, member, kind, {args.begin(), args.end()}, code, {}, {}, 1, 0};
  if (com::failed(code)) {
    if (excep) entry.description = excep->description;
  } else if (result) {
    entry.result = *result;
  }
  entry.serial = ++recorded_;
  const std::size_t window = onlyReads(member, kind) ? std::min(kFoldWindow, entries_.size()) : 0;
  for (std::size_t i = 0; i < window; ++i) {
    if (!entries_[i].sameCall(entry)) continue;
    entry.repeats = entries_[i].repeats + 1;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    entries_.push_front(std::move(entry));
    return;
  }
  entries_.push_front(std::move(entry));
  if (entries_.size() > capacity_) entries_.pop_back();
}

}  // namespace kel::sim
