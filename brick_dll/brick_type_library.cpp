#include "brick_dll/brick_type_library.h"

#include <ole2.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "brick_interface/events.h"
#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "brick_interface/properties.h"
#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/win32/automation.h"

namespace kel::brick_dll {

namespace {

using com::win32::NativePtr;
using com::win32::toNative;

// The library that holds the types; it is never written to disk or registered.
constexpr com::Guid kLibraryId = com::Guid::literal("{9EACC480-4747-4D78-82E5-75C8CFC2755C}");

void check(HRESULT code) {
  if (FAILED(code)) com::throwFailure(code);
}

VARTYPE parameterType(brick_interface::Param param) {
  return param == brick_interface::Param::outputList ? VT_BSTR : VT_I2;
}

VARTYPE parameterType(brick_interface::EventParam param) {
  switch (param) {
    case brick_interface::EventParam::int16:
      return VT_I2;
    case brick_interface::EventParam::int32:
      return VT_I4;
    case brick_interface::EventParam::stringByReference:
      break;
  }
  return VT_BSTR | VT_BYREF;  // a string the sink may change
}

// The types of a row's parameters, in declared order.
template <class Param>
std::vector<VARTYPE> parameterTypes(std::span<const Param> params) {
  std::vector<VARTYPE> types;
  for (const Param param : params) types.push_back(parameterType(param));
  return types;
}

// One method of a dispinterface. By-reference strings point at `stringType`, which outlives
// the call.
void addMethod(ICreateTypeInfo& info, UINT index, MEMBERID id, const std::wstring& name,
               const std::vector<VARTYPE>& params, VARTYPE result) {
  static TYPEDESC stringType{{nullptr}, VT_BSTR};
  std::vector<ELEMDESC> elements(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    ELEMDESC& element = elements[i];
    element = ELEMDESC{};
    // A type description expresses a by-reference string as a pointer to VT_BSTR, not with the
    // VT_BYREF bit, which belongs to variants. In and out together say that the text travels both
    // ways.
    if (params[i] == (VT_BSTR | VT_BYREF)) {
      element.tdesc.vt = VT_PTR;
      element.tdesc.lptdesc = &stringType;
      element.paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
    } else {
      element.tdesc.vt = params[i];
      element.paramdesc.wParamFlags = PARAMFLAG_FIN;
    }
  }
  FUNCDESC method{};
  method.memid = id;
  method.funckind = FUNC_DISPATCH;
  method.invkind = INVOKE_FUNC;
  method.callconv = CC_STDCALL;
  method.cParams = static_cast<SHORT>(params.size());
  method.lprgelemdescParam = elements.empty() ? nullptr : elements.data();
  method.elemdescFunc.tdesc.vt = result;
  check(info.AddFuncDesc(index, &method));
  // The call wants a writable string, hence the copy. The count of 1 names the method alone; its
  // parameters stay unnamed.
  std::wstring copy = name;
  LPOLESTR names[] = {copy.data()};
  check(info.SetFuncAndParamNames(index, names, 1));
}

NativePtr<ICreateTypeInfo> newType(ICreateTypeLib2& library, const wchar_t* name, TYPEKIND kind,
                                   const com::Guid& id) {
  NativePtr<ICreateTypeInfo> made;
  std::wstring copy = name;
  check(library.CreateTypeInfo(copy.data(), kind, made.put()));
  check(made->SetGuid(toNative(id)));
  return made;
}

// Asks the object under construction for its reading interface. The result holds a reference of
// its own, independent of `made`.
NativePtr<ITypeInfo> asTypeInfo(const NativePtr<ICreateTypeInfo>& made) {
  NativePtr<ITypeInfo> info;
  check(made.query(IID_ITypeInfo, info));
  return info;
}

// Every dispinterface derives from IDispatch, whose type comes from the system's library.
HREFTYPE dispatchBase(ICreateTypeInfo& info) {
  NativePtr<ITypeLib> standard;
  check(automation::loadRegisteredTypeLibrary(IID_StdOle, 2, 0, LOCALE_NEUTRAL, standard.put()));
  NativePtr<ITypeInfo> base;
  check(standard->GetTypeInfoOfGuid(IID_IDispatch, base.put()));
  HREFTYPE handle = 0;
  check(info.AddRefTypeInfo(base.get(), &handle));
  return handle;
}

// Widens character by character, which is right for ASCII names only.
std::wstring wide(std::string_view ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

BrickTypeInfo buildBrickTypeInfo() {
  NativePtr<ICreateTypeLib2> library;
  std::wstring file = L"kelmora-brick.tlb";
  check(automation::createTypeLibrary(SYS_WIN32, file.data(), library.put()));
  check(library->SetGuid(toNative(kLibraryId)));
  std::wstring libraryName = L"KelmoraBrickLib";
  check(library->SetName(libraryName.data()));
  check(library->SetVersion(1, 0));
  check(library->SetLcid(LOCALE_NEUTRAL));

  const NativePtr<ICreateTypeInfo> dispatch =
      newType(*library, L"_DSpirit", TKIND_DISPATCH, brick_interface::kDSpiritIid);
  check(dispatch->AddImplType(0, dispatchBase(*dispatch)));
  UINT index = 0;
  for (const brick_interface::Operation& op : brick_interface::kOperations) {
    addMethod(*dispatch, index++, op.dispid, wide(op.name), parameterTypes(op.parameters()),
              op.result == brick_interface::Result::int16 ? VT_I2 : VT_BOOL);
  }
  UINT variable = 0;
  for (const brick_interface::PropertyInfo& property : brick_interface::kProperties) {
    VARDESC described{};
    described.memid = property.dispid;
    described.varkind = VAR_DISPATCH;
    described.elemdescVar.tdesc.vt = VT_I4;
    check(dispatch->AddVarDesc(variable, &described));
    std::wstring name = wide(property.name);
    check(dispatch->SetVarName(variable++, name.data()));
  }

  const NativePtr<ICreateTypeInfo> events =
      newType(*library, L"_DSpiritEvents", TKIND_DISPATCH, brick_interface::kDSpiritEventsIid);
  check(events->AddImplType(0, dispatchBase(*events)));
  UINT eventIndex = 0;
  for (const brick_interface::EventInfo& event : brick_interface::kEvents) {
    addMethod(*events, eventIndex++, event.dispid, wide(event.name),
              parameterTypes(event.parameters()), VT_VOID);
  }

  const NativePtr<ICreateTypeInfo> coclass =
      newType(*library, L"Spirit", TKIND_COCLASS, brick_interface::kSpiritClsid);
  check(coclass->SetTypeFlags(TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL));
  HREFTYPE dispatchRef = 0;
  HREFTYPE eventsRef = 0;
  check(coclass->AddRefTypeInfo(asTypeInfo(dispatch).get(), &dispatchRef));
  check(coclass->AddRefTypeInfo(asTypeInfo(events).get(), &eventsRef));
  check(coclass->AddImplType(0, dispatchRef));
  check(coclass->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT));
  check(coclass->AddImplType(1, eventsRef));
  check(coclass->SetImplTypeFlags(1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE));

  check(dispatch->LayOut());
  check(events->LayOut());
  check(coclass->LayOut());
  return BrickTypeInfo{asTypeInfo(coclass), asTypeInfo(dispatch), asTypeInfo(events)};
}

}  // namespace kel::brick_dll
