#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/errors.h"
#include "platform/text/translate.h"
#include "simulator/error_source.h"

namespace kel::sim {

// A call the simulated brick refuses: hr::exception, with its sentence and the brick as source.
inline com::HResult refusal(com::ExcepInfo* excep, std::string description) {
  if (excep) {
    *excep = {};
    excep->description = std::move(description);
    excep->source = std::string(kErrorSource);
  }
  return com::hr::exception;
}

// What `call` answers, or what it threw as the dispatch result a control gives for it: a failed
// coercion its code, no memory hr::outOfMemory, and anything else a refusal in the user's
// language, as a control of the system's would say it. Nothing escapes as a C++ exception.
template <class Call>
com::HResult answer(const Call& call, com::ExcepInfo* excep) noexcept {
  try {
    return call();
  } catch (const com::SystemError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return com::hr::outOfMemory;
  } catch (const std::exception& error) {
    return refusal(excep, text::said(error));
  }
}

}  // namespace kel::sim
