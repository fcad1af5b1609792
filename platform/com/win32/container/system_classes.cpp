/*
 * Turns a class id into a live system object wrapped in a SystemControl, and plugs that into a
 * ClassRegistry as its system lookup.
 */
#include "platform/com/win32/container/system_classes.h"

#include <objbase.h>
#include <winerror.h>

#include "platform/com/errors.h"
#include "platform/com/object.h"
#include "platform/com/win32/container/server_load_failure.h"
#include "platform/com/win32/container/system_control.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/native_ptr.h"

namespace kel::com::win32 {

ComPtr<Unknown> createSystemObject(const Clsid& clsid) {
  const CLSID native = toNative(clsid);
  NativePtr<IUnknown> object;
  const HRESULT code =
      CoCreateInstance(native, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid());
  if (code == REGDB_E_CLASSNOTREG) return {};
  if (FAILED(code)) throwServerNotLoaded(clsid, code);
  // A success code without an object still counts as a failure, so SystemControl starts with a
  // real control.
  if (!object) throwFailure(hr::fail);
  ComPtr<SystemControl> control = makeObject<SystemControl>(std::move(object));
  // detach gives up the reference and adopt takes it over, so none is added or lost.
  return ComPtr<Unknown>::adopt(static_cast<PersistData*>(control.detach()));
}

void useSystemClasses(ClassRegistry& registry) {
  registry.setSystemLookup(&createSystemObject);
}

}  // namespace kel::com::win32
