/*
 * Supplies fixed English texts for failure codes from a built-in table, without asking the system.
 * A code the table lacks is still reported, by its hexadecimal value.
 */
#include "platform/com/result.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace kel::com {

namespace {

// The size must grow with the list: one entry too many does not compile, while too few would leave
// trailing entries with code 0 and an empty text. InterfaceNotSupported takes its message from the
// hr::noInterface entry, so rewording that changes what the exception says.
constexpr std::array<std::pair<HResult, std::string_view>, 26> kMessages{{
    {hr::ok, "The operation completed successfully."},
    {hr::falseResult, "The operation completed with a negative answer."},
    {hr::notImplemented, "This operation is not implemented."},
    {hr::noInterface, "Interface not supported"},
    {hr::pointer, "A required pointer was missing."},
    {hr::abort, "The operation was aborted."},
    {hr::fail, "Unspecified failure."},
    {hr::unexpected, "An unexpected failure occurred."},
    {hr::outOfMemory, "There is not enough memory to complete the operation."},
    {hr::invalidArg, "One or more arguments are not valid."},
    {hr::noAggregation, "This class cannot be created as part of an aggregate."},
    {hr::classNotRegistered, "Class not registered."},
    {hr::unknownInterface, "Unknown interface."},
    {hr::memberNotFound, "Member not found."},
    {hr::paramNotFound, "Parameter not found."},
    {hr::typeMismatch, "Type mismatch."},
    {hr::unknownName, "Unknown name."},
    {hr::noNamedArgs, "This member takes no named arguments."},
    {hr::badVarType, "Bad variable type."},
    {hr::exception, "An exception occurred."},
    {hr::overflow, "The value is out of the present range."},
    {hr::badParamCount, "Invalid number of parameters."},
    {hr::paramNotOptional, "A parameter that is not optional is missing."},
    {hr::code(0x80070005), "Access is denied."},
    // What the system answers for a registered server that will not serve: its DLL offers no
    // class objects, or not this class.
    {hr::code(0x800401F8), "The registered DLL is not a server of the class."},
    {hr::code(0x80040111), "The server does not offer this class."},
}};

}  // namespace

std::string ownMessage(HResult code) {
  // A linear search in which the first match wins, so a second entry for the same code would never
  // be used.
  for (const auto& [known, text] : kMessages) {
    if (known == code) return std::string(text);
  }
  char buffer[40];
  // The cast gives %X the unsigned value it expects, so a negative code prints as its eight hex
  // digits: 0x80070002 gives "Error 0x80070002.", well within the buffer.
  std::snprintf(buffer, sizeof buffer, "Error 0x%08X.", static_cast<unsigned>(code));
  return buffer;
}

}  // namespace kel::com
