#pragma once

#include <cstdint>
#include <string>

#include "platform/error/message.h"

namespace kel::com {

// A dispatch result code. Negative values are failures.
using HResult = std::int32_t;

// The standard codes, under names of our own so that they never clash with a platform's macros.
// clang-format off
namespace hr {
constexpr HResult code(std::uint32_t bits) { return static_cast<HResult>(bits); }

inline constexpr HResult ok = 0;                                   // S_OK
inline constexpr HResult falseResult = 1;                          // S_FALSE
inline constexpr HResult notImplemented = code(0x80004001);        // E_NOTIMPL
inline constexpr HResult noInterface = code(0x80004002);           // E_NOINTERFACE
inline constexpr HResult pointer = code(0x80004003);               // E_POINTER
inline constexpr HResult abort = code(0x80004004);                 // E_ABORT
inline constexpr HResult fail = code(0x80004005);                  // E_FAIL
inline constexpr HResult unexpected = code(0x8000FFFF);            // E_UNEXPECTED
inline constexpr HResult outOfMemory = code(0x8007000E);           // E_OUTOFMEMORY
inline constexpr HResult invalidArg = code(0x80070057);            // E_INVALIDARG
inline constexpr HResult noAggregation = code(0x80040110);         // CLASS_E_NOAGGREGATION
inline constexpr HResult classNotRegistered = code(0x80040154);    // REGDB_E_CLASSNOTREG
inline constexpr HResult unknownInterface = code(0x80020001);      // DISP_E_UNKNOWNINTERFACE
inline constexpr HResult memberNotFound = code(0x80020003);        // DISP_E_MEMBERNOTFOUND
inline constexpr HResult paramNotFound = code(0x80020004);         // DISP_E_PARAMNOTFOUND
inline constexpr HResult typeMismatch = code(0x80020005);          // DISP_E_TYPEMISMATCH
inline constexpr HResult unknownName = code(0x80020006);           // DISP_E_UNKNOWNNAME
inline constexpr HResult noNamedArgs = code(0x80020007);           // DISP_E_NONAMEDARGS
inline constexpr HResult badVarType = code(0x80020008);            // DISP_E_BADVARTYPE
inline constexpr HResult exception = code(0x80020009);             // DISP_E_EXCEPTION
inline constexpr HResult overflow = code(0x8002000A);              // DISP_E_OVERFLOW
inline constexpr HResult badParamCount = code(0x8002000E);         // DISP_E_BADPARAMCOUNT
inline constexpr HResult paramNotOptional = code(0x8002000F);      // DISP_E_PARAMNOTOPTIONAL
}  // namespace hr
// clang-format on

constexpr bool succeeded(HResult code) {
  return code >= 0;
}
constexpr bool failed(HResult code) {
  return code < 0;
}

// The sentence a user reads for a code: the system's own, in the system's language, where the
// platform has a table of them (FormatMessage on Windows), and ours, said in the user's language,
// where it has none or the system knows no text for it.
Message systemMessage(HResult code);
// Our own sentence for a code, the same on every platform. A code the table does not know is
// named in hex.
Message ownMessage(HResult code);

}  // namespace kel::com
