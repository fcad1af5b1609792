#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/ui/peer_classes.h"
#include "platform/ui/win32/win32_commands.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/win32_site.h"

namespace kel::ui::win32 {

// What a form's window hands every native part it makes: what a child window needs, the child
// id of the part being made, and where the window keeps its parts.
struct Win32PeerContext {
  ChildContext child;
  int id = 0;
  std::vector<std::unique_ptr<ChildPeer>>& children;
  std::vector<std::unique_ptr<Win32Site>>& sites;
  std::vector<std::unique_ptr<TimerPeer>>& timers;
  UINT_PTR nextTimerId = 1;
  Win32Commands* commands = nullptr;  // the window's shortcuts and context menu
};

// How the Win32 layer makes the native part of each kind of component, one registration per
// kind.
std::span<const PeerClass<Win32PeerContext>> win32PeerClasses();

}  // namespace kel::ui::win32
