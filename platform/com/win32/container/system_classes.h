#pragma once

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace kel::com::win32 {

// A new object of the class the system has registered under `clsid` as an in-process server
// (CoCreateInstance), seen through a SystemControl. Empty when nothing is registered under that
// id; any other failure (a registered server that cannot be loaded, COM not initialised) throws
// ServerNotLoaded with the code, the registered file and the reason (see throwServerNotLoaded).
ComPtr<Unknown> createSystemObject(const Clsid& clsid);

// Makes `registry` try the system first for every class, so that an installed control wins and
// the registry's own factory only stands in where none is installed.
void useSystemClasses(ClassRegistry& registry);

}  // namespace kel::com::win32
