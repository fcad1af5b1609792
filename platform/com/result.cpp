#include "platform/com/result.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace kel::com {

namespace {

constexpr std::array<std::pair<HResult, std::string_view>, 26> kMessages{{
    {hr::ok, marked("The operation completed successfully.")},
    {hr::falseResult, marked("The operation completed with a negative answer.")},
    {hr::notImplemented, marked("This operation is not implemented.")},
    {hr::noInterface, marked("Interface not supported")},
    {hr::pointer, marked("A required pointer was missing.")},
    {hr::abort, marked("The operation was aborted.")},
    {hr::fail, marked("Unspecified failure.")},
    {hr::unexpected, marked("An unexpected failure occurred.")},
    {hr::outOfMemory, marked("There is not enough memory to complete the operation.")},
    {hr::invalidArg, marked("One or more arguments are not valid.")},
    {hr::noAggregation, marked("This class cannot be created as part of an aggregate.")},
    {hr::classNotRegistered, marked("Class not registered.")},
    {hr::unknownInterface, marked("Unknown interface.")},
    {hr::memberNotFound, marked("Member not found.")},
    {hr::paramNotFound, marked("Parameter not found.")},
    {hr::typeMismatch, marked("Type mismatch.")},
    {hr::unknownName, marked("Unknown name.")},
    {hr::noNamedArgs, marked("This member takes no named arguments.")},
    {hr::badVarType, marked("Bad variable type.")},
    {hr::exception, marked("An exception occurred.")},
    {hr::overflow, marked("The value is out of the present range.")},
    {hr::badParamCount, marked("Invalid number of parameters.")},
    {hr::paramNotOptional, marked("A parameter that is not optional is missing.")},
    {hr::code(0x80070005), marked("Access is denied.")},
    // What the system answers for a registered server that will not serve: its DLL offers no
    // class objects, or not this class.
    {hr::code(0x800401F8), marked("The registered DLL is not a server of the class.")},
    {hr::code(0x80040111), marked("The server does not offer this class.")},
}};

}  // namespace

Message ownMessage(HResult code) {
  for (const auto& [known, text] : kMessages) {
    if (known == code) return Message(text);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
  return Message("Error 0x%1$s.", hex);
}

}  // namespace kel::com
