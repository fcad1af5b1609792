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
  // BSTR: every call of the container since creation, names joined by ";" (SetClientSite,
  // SetClientSite(null), Load, InitNew, GetMiscStatus, DoVerb(verb,left,top,width,height),
  // SetObjectRects(...), InPlaceDeactivate, Close(option), SetAdvise, SetAdvise(null), Draw,
  // FindConnectionPoint, Advise, Unadvise, and refused:<call> for one refused before the site).
  kContainerLog = 1009,
  // (I4 dispid, any...): fires that event on every advised sink with the arguments; a BSTR
  // argument goes by reference. Answers the last by-reference argument as it came back.
  kFireEvent = 1010,
  // I4: this object's reference count as it stood during the last recorded call.
  kReferencesInLastCall = 1011,
  // (BOOL): from now on in-place activation is refused, as by a control that shows no window.
  kWindowless = 1012,
  // BSTR: the container log of the last object that went, with "released" when it held no
  // client site and no sink any more at the end.
  kLastGone = 1013,
};

// What the control paints: its own window, and what it draws for its container.
constexpr unsigned long kWindowColour = 0x00A06020;  // RGB(0x20, 0x60, 0xA0)
constexpr unsigned long kDrawColour = 0x002060A0;    // RGB(0xA0, 0x60, 0x20)

// What a recorded brick operation answers by default: ReadValue (4) and CloseTaskBlock (6) a
// VT_I2 0, the three properties a VT_I4 0, every other DISPID a VT_BOOL true.
constexpr bool answersInt16(std::int32_t dispid) {
  return dispid == 4 || dispid == 6;
}

}  // namespace kel::test::server
