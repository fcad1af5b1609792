#pragma once

#include <cstdint>

// The test server's own members, which it answers beside the brick's operations. Calls on any
// other DISPID are recorded and answered like the brick control would answer them; calls on
// these are not recorded.
namespace kel::test::server {

enum Member : std::int32_t {
  // BSTR: every recorded call since the last reset, "dispid(type:value,...)" joined by ";".
  // A property get is written "get:dispid()", a put "put:dispid(...)". Arguments are listed in
  // declared order (the first parameter first), as the caller meant them.
  kCallLog = 1000,
  // Forgets the calls, the scripted failure and the scripted result.
  kReset = 1001,
  // (BSTR description, BSTR source, BSTR helpFile, I4 helpContext, I4 scode, I2 wCode,
  //  BOOL deferred): the next recorded call fails with DISP_E_EXCEPTION and this information;
  // with `deferred` the texts come only through the fill-in function.
  kFailNext = 1002,
  // (any): the next recorded call answers this value.
  kNextResult = 1003,
  // I4: this object's reference count as it stands during the call.
  kReferences = 1004,
  // I4: objects of the server alive in the process.
  kLiveObjects = 1005,
  // BSTR: the bytes IPersistStreamInit::Load read, as upper-case hex; "new" after InitNew;
  // "" when the object was never loaded.
  kLoadedState = 1006,
  // (any): answers its argument unchanged.
  kEcho = 1007,
  // (I2 vt): the next recorded call answers a variant of that type (VT_R8 1.5, VT_UI1 7, or
  // VT_DATE 0).
  kNextResultOfType = 1008,
};

// What a recorded brick operation answers by default: ReadValue (4) and CloseTaskBlock (6) a
// VT_I2 0, the three properties a VT_I4 0, every other DISPID a VT_BOOL true.
constexpr bool answersInt16(std::int32_t dispid) {
  return dispid == 4 || dispid == 6;
}

}  // namespace kel::test::server
