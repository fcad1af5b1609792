#include "platform/ui/win32/accessible_action.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "platform/com/win32/native/native_object.h"
#include "platform/com/win32/native/native_ptr.h"
#include "platform/text/translate.h"
#include "platform/win32/automation.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

using com::win32::makeNative;
using com::win32::NativeObject;
using com::win32::NativePtr;

namespace {

// A client names the target of a call by a VARIANT: the integer CHILDID_SELF (0) is the object
// itself, another integer one of its parts. With VT_I4 and 3 this is false, so the call goes on to
// the system's object even where we have words.
bool isSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT answer(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = automation::allocString(text.c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's object with our words: every call goes to it, but what the window itself is
// called, its value, description and default action are ours where we have them.
class WithWords final : public NativeObject<IAccessible> {
 public:
  // Takes over the reference to the system's object and keeps it as long as the wrapper lives. The
  // window handle is only borrowed, for posting the action.
  WithWords(NativePtr<IAccessible> inner, HWND window, SpokenWords words)
      : inner_(std::move(inner)), window_(window), words_(std::move(words)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                   UINT* badArgument) override {
    return inner_->Invoke(member, id, locale, flags, params, result, excep, badArgument);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return inner_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Both conditions are needed: a part of the window must not be given the window's name, and an
    // empty word means that the system's name stands. Value and description follow the same rule.
    if (isSelf(child) && !words_.name.empty()) return answer(words_.name, name);
    return inner_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (isSelf(child) && !words_.value.empty()) return answer(words_.value, value);
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (isSelf(child) && !words_.description.empty()) return answer(words_.description, text);
    return inner_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return inner_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return inner_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return inner_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    // The same test as in accDoDefaultAction, and the two must stay alike: otherwise a client
    // could be told of one action and set off another.
    if (!isSelf(child) || words_.actionName.empty())
      return inner_->get_accDefaultAction(child, action);
    return answer(words_.actionName, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
    return inner_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return inner_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!isSelf(child) || words_.actionName.empty()) return inner_->accDoDefaultAction(child);
    // S_OK says that the message is queued, not that the action is done. Posting returns at once,
    // so a client is not kept waiting while, say, the action opens a dialog; a failed post is
    // reported with the system's error code.
    return PostMessageW(window_, words_.actionMessage, 0, 0) ? S_OK
                                                             : HRESULT_FROM_WIN32(GetLastError());
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  // Private, so that the object cannot stand on the stack or be deleted through this type while a
  // client still holds a reference.
  ~WithWords() override = default;
  void* findInterface(REFIID id) noexcept override {
    // IAccessible derives from IDispatch, so one pointer serves both ids.
    return lookUp(id, {{IID_IDispatch, as<IAccessible>()}, {IID_IAccessible, as<IAccessible>()}});
  }

  NativePtr<IAccessible> inner_;
  HWND window_;
  SpokenWords words_;
};

}  // namespace

LRESULT answerWithWords(HWND window, WPARAM wParam, LPARAM lParam, SpokenWords words) {
  // The object id is a 32-bit value and OBJID_CLIENT is negative (-4). Cutting lParam to a LONG
  // makes 0xFFFFFFFC match on 64-bit Windows too, whether or not the upper half was sign-extended.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT)
    return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
  // Only a screen reader asks; the program does not load its library before one does.
  static auto* const makeStandard = systemFunction<decltype(CreateStdAccessibleObject)>(
      L"oleacc.dll", "CreateStdAccessibleObject");
  // Being static, both pointers are looked up on the first request for a client object and then
  // kept, a null result included.
  static auto* const handOver =
      systemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  NativePtr<IAccessible> standard;
  if (!makeStandard || !handOver ||
      FAILED(makeStandard(window, OBJID_CLIENT, IID_IAccessible,
                          reinterpret_cast<void**>(standard.put())))) {
    // Without the library or the standard object there is nothing to wrap, so the words are left
    // out and the system answers alone.
    return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
  }
  // The standard object moves into the wrapper, which from here on is its only owner in this
  // function.
  const auto spoken = makeNative<WithWords>(std::move(standard), window, std::move(words));
  // The system takes its own reference for the client; ours goes.
  return handOver(IID_IAccessible, wParam, spoken.get());
}

std::wstring openActionName() {
  // TRANSLATORS: what a screen reader offers to do with the brick on the main window.
  return widen(text::tr("Open panel"));
}

std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max(0, GetWindowTextW(window, text.data(), static_cast<int>(text.size())))));
  return text;
}

}  // namespace kel::ui::win32
