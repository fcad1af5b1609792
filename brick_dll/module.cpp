// The DLL's module: the four exports COM and regsvr32 call, and the factory they hand out.
//
// It registers under the brick control's own class id, so that a program written for the
// control hosts the simulated brick instead. It never registers over another server that is
// there (the real control, say), and unregistering removes only its own entry.
#include <olectl.h>
#include <windows.h>

#include <new>
#include <string>

#include "brick_dll/brick_control.h"
#include "brick_interface/identity.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/server/class_factory.h"
#include "platform/com/win32/server/module_count.h"
#include "platform/com/win32/server/server_registration.h"
#include "platform/text/language_choice.h"

namespace {

using kel::com::win32::ModuleCount;

HMODULE module = nullptr;
ModuleCount moduleCount;

// Through the narrow conversion: the wide one drags the whole wide printf into the DLL.
std::wstring decimal(DWORD value) {
  const std::string digits = std::to_string(value);
  return std::wstring(digits.begin(), digits.end());
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(clsid, kel::com::win32::toNative(kel::brick_interface::kSpiritClsid))) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  try {
    // The brick speaks the user's interface language, whatever program hosts it.
    static const bool languageChosen = (kel::text::useSystemLanguage(), true);
    (void)languageChosen;
    // A factory for each caller; each holds the DLL while it lives.
    const auto factory =
        kel::com::win32::makeClassFactory(moduleCount, &kel::brick_dll::createBrickControl);
    return factory->QueryInterface(iid, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

STDAPI DllCanUnloadNow() {
  return moduleCount.idle() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
  // What marks the class as a control, and what its container must know before it loads it.
  const kel::com::win32::ClassValue control[] = {
      {L"Control", nullptr, L""},
      {L"Version", nullptr, L"1.0"},
      {L"MiscStatus", nullptr, L"0"},
      {L"MiscStatus\\1", nullptr, decimal(kel::brick_dll::kBrickMiscStatus)},
  };
  return kel::com::win32::registerServer(kel::brick_interface::kSpiritClsid, module,
                                         L"Kelmora simulated brick control", control);
}

STDAPI DllUnregisterServer() {
  return kel::com::win32::unregisterServer(kel::brick_interface::kSpiritClsid, module);
}
