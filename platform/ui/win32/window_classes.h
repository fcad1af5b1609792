#pragma once

#include <windows.h>

namespace kel::ui::win32 {

// The window classes of the layer: a form's top-level window, a control site, a painted canvas,
// and the hidden window the toolkit posts its own messages to.
inline constexpr const wchar_t* kFormClass = L"KelmoraForm";
inline constexpr const wchar_t* kSiteClass = L"KelmoraSite";
inline constexpr const wchar_t* kToolkitClass = L"KelmoraToolkit";
inline constexpr const wchar_t* kCanvasClass = L"KelmoraCanvas";

// Something a window of ours hands its messages to.
class MessageTarget {
 public:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam) noexcept = 0;

 protected:
  ~MessageTarget() = default;
};

// The module that holds this code: the program, or a DLL of ours that carries the layer (the
// brick's). Its classes and resources are its own, so a DLL's windows never meet the program's.
HINSTANCE codeModule() noexcept;

// Registers the classes under codeModule() for as long as one of these lives (one per toolkit;
// nested ones share the registration). Every window of these classes is made with its MessageTarget
// as the creation parameter (or is given it later with attach()) and hands it every message from
// then on. The target must call detach() before it goes, so that the last messages of a dying
// window reach nobody.
class WindowClasses {
 public:
  WindowClasses();
  ~WindowClasses();
  WindowClasses(const WindowClasses&) = delete;
  WindowClasses& operator=(const WindowClasses&) = delete;

  HINSTANCE instance() const noexcept { return instance_; }

  // The window procedure of every class of ours (and of classes a module of ours registers for
  // itself): it hands each message to the window's MessageTarget.
  static LRESULT CALLBACK route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  static void attach(HWND window, MessageTarget& target) noexcept;
  static void detach(HWND window) noexcept;
  // Whether `window` is a form's top-level window of this module's.
  static bool isForm(HWND window) noexcept;
  // Gives a key meant for a form of this module its form's keys first: a shortcut of the form,
  // then Tab, Enter and Space as the dialog manager takes them. Answers whether it was taken, so
  // that the loop neither translates nor dispatches it.
  static bool takeFormKey(MSG& message) noexcept;
  // Whether `name` is one of our classes, whose windows keep their target in their user data.
  static bool isOwn(const wchar_t* name) noexcept;

 private:
  HINSTANCE instance_;
};

}  // namespace kel::ui::win32
