#include <gtest/gtest.h>
#include <ole2.h>

#include <string>
#include <utility>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "platform/com/win32/native/native_guid.h"
#include "tests/brick_dll/loaded_brick.h"
#include "tests/support/spirit1_block.h"

// kelmora-brick.dll's dispatch interface, state and type information, through the system's
// own interfaces only.
namespace {

using kel::test::ask;
using kel::test::i2;
using kel::test::i4;
using kel::test::invoke;
using kel::test::NativePtr;

class BrickDll : public testing::Test {
 protected:
  kel::test::LoadedBrick dll;
  NativePtr<IUnknown> control = dll.create();
  NativePtr<IDispatch> dispatch =
      ask<IDispatch>(control, kel::com::win32::toNative(kel::brick_interface::kDSpiritIid));
};

// Copies the first size bytes into a memory stream and hands that to Load, whose result is
// returned as it is. Passing a size smaller than the block gives a truncated one.
HRESULT loadBlock(IPersistStreamInit& persist, const BYTE* bytes, ULONG size) {
  NativePtr<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), S_OK);
  ULONG written = 0;
  stream->Write(bytes, size, &written);
  // Writing leaves the position at the end; without going back to the start, Load would find
  // nothing to read.
  const LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return persist.Load(stream.get());
}

// GetErrorInfo hands over the thread's error object and clears it, so each failure can be read
// once and a second call gives the "(no error info)" marker. An error object without a description
// gives an empty string instead, which keeps the two cases apart.
std::wstring errorDescription() {
  NativePtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return L"(no error info)";
  BSTR text = nullptr;
  info->GetDescription(&text);
  std::wstring out(text ? text : L"", text ? SysStringLen(text) : 0);
  // The caller owns the description; SysFreeString accepts null.
  SysFreeString(text);
  return out;
}

TEST_F(BrickDll, OperationsAnswerAtTheirDispidsWithTheirTypes) {
  ASSERT_TRUE(dispatch);
  VARIANT result;
  // OpenLink (22): a 16-bit boolean true.
  ASSERT_EQ(invoke(*dispatch, 22, DISPATCH_METHOD, {}, &result), S_OK);
  // The type is checked beside the value because a VARIANT is a union: V_BOOL means something only
  // under VT_BOOL.
  EXPECT_EQ(V_VT(&result), VT_BOOL);
  EXPECT_EQ(V_BOOL(&result), VARIANT_TRUE);
  // SetVariable (25) then ReadValue (4) of variable 3, and of a negative constant.
  ASSERT_EQ(invoke(*dispatch, 25, DISPATCH_METHOD, {i2(3), i2(2), i2(-7)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 4, DISPATCH_METHOD, {i2(0), i2(3)}, &result), S_OK);
  EXPECT_EQ(V_VT(&result), VT_I2);
  // Source 0 with number 3 reads the variable just written, and -7 keeps its sign in 16 bits.
  EXPECT_EQ(V_I2(&result), -7);
  // An output list goes as a string; one passed by reference is read through.
  VARIANT outputs = kel::test::bstr(L"02");
  VARIANT byReference;
  VariantInit(&byReference);
  V_VT(&byReference) = VT_BSTR | VT_BYREF;
  // Points at the string field inside outputs and owns nothing, so outputs must outlive the call
  // and is the only one of the two to be cleared.
  V_BSTRREF(&byReference) = &V_BSTR(&outputs);
  EXPECT_EQ(invoke(*dispatch, 17, DISPATCH_METHOD, {byReference}, &result), S_OK);
  EXPECT_EQ(V_BOOL(&result), VARIANT_TRUE);
  VariantClear(&outputs);
  // The properties are 32-bit, by get and put.
  ASSERT_EQ(invoke(*dispatch, 2, DISPATCH_PROPERTYPUT, {i4(2)}), S_OK);
  // Reads back the 2 that was just put, this time with the type the control chose.
  ASSERT_EQ(invoke(*dispatch, 2, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(V_VT(&result), VT_I4);
  EXPECT_EQ(V_I4(&result), 2);
}

TEST_F(BrickDll, RefusalsComeBackAsTheSystemsCodesAndExceptionInformation) {
  ASSERT_TRUE(dispatch);
  VARIANT result;
  // Zeroed, so that the strings are null, and can be tested and freed, if the control leaves them
  // unset.
  EXCEPINFO excep{};
  // CloseIfBlock (52) outside a task: the brick's own sentence, and its name as the source.
  ASSERT_EQ(invoke(*dispatch, 52, DISPATCH_METHOD, {}, &result, &excep), DISP_E_EXCEPTION);
  // Asks only for some text, not for its wording.
  EXPECT_NE(std::wstring(excep.bstrDescription ? excep.bstrDescription : L""), L"");
  EXPECT_EQ(std::wstring(excep.bstrSource ? excep.bstrSource : L""), L"Kelmora simulated brick");
  // After DISP_E_EXCEPTION the three strings belong to the caller.
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrHelpFile);
  EXPECT_EQ(invoke(*dispatch, 999, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  // OpenLink takes no argument, so one is already too many.
  EXPECT_EQ(invoke(*dispatch, 22, DISPATCH_METHOD, {i2(1)}, &result), DISP_E_BADPARAMCOUNT);
  // A put that does not name its value is no put.
  DISPPARAMS unnamed{nullptr, nullptr, 0, 0};
  VARIANT value = i4(1);
  unnamed.rgvarg = &value;
  unnamed.cArgs = 1;
  // Goes to Invoke directly, since the parameter block must lack the DISPID_PROPERTYPUT name that
  // a property put carries.
  EXPECT_EQ(
      dispatch->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
      DISP_E_PARAMNOTFOUND);
}

TEST_F(BrickDll, NamesAndTypesComeFromItsTypeInformation) {
  ASSERT_TRUE(dispatch);
  std::wstring name = L"CloseLink";
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 85);

  auto provide = ask<IProvideClassInfo2>(control, IID_IProvideClassInfo2);
  ASSERT_TRUE(provide);
  GUID source{};
  ASSERT_EQ(provide->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
  EXPECT_EQ(kel::com::win32::fromNative(source), kel::brick_interface::kDSpiritEventsIid);

  NativePtr<ITypeInfo> coclass;
  ASSERT_EQ(provide->GetClassInfo(coclass.put()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  EXPECT_EQ(kel::com::win32::fromNative(attributes->guid), kel::brick_interface::kSpiritClsid);
  EXPECT_EQ(attributes->cImplTypes, 2);
  coclass->ReleaseTypeAttr(attributes);
  // The second interface is the default source: the nine events.
  INT flags = 0;
  ASSERT_EQ(coclass->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  HREFTYPE handle = 0;
  ASSERT_EQ(coclass->GetRefTypeOfImplType(1, &handle), S_OK);
  NativePtr<ITypeInfo> events;
  ASSERT_EQ(coclass->GetRefTypeInfo(handle, events.put()), S_OK);
  ASSERT_EQ(events->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(kel::com::win32::fromNative(attributes->guid), kel::brick_interface::kDSpiritEventsIid);
  events->ReleaseTypeAttr(attributes);
  const std::pair<const wchar_t*, MEMBERID> kEvents[] = {
      {L"OnInputChange", 1},  {L"OnVariableChange", 2},      {L"OnRetransmitInfo", 3},
      {L"OnDownloadDone", 4}, {L"OnDownloadTime", 5},        {L"OnAsyncronBrickError", 6},
      {L"OnDownloadSize", 7}, {L"OnDownloadTimeAndSize", 8}, {L"OndownloadStatus", 9}};
  for (const auto& [event, memid] : kEvents) {
    std::wstring copy = event;
    LPOLESTR eventName[] = {copy.data()};
    MEMBERID found = 0;
    EXPECT_EQ(events->GetIDsOfNames(eventName, 1, &found), S_OK);
    EXPECT_EQ(found, memid);
  }

  // Every operation and property by its name, at its DISPID.
  NativePtr<ITypeInfo> operations;
  ASSERT_EQ(dispatch->GetTypeInfo(0, 0, operations.put()), S_OK);
  for (const kel::brick_interface::Operation& op : kel::brick_interface::kOperations) {
    SCOPED_TRACE(std::string(op.name));
    std::wstring copy(op.name.begin(), op.name.end());
    LPOLESTR opName[] = {copy.data()};
    MEMBERID found = 0;
    EXPECT_EQ(operations->GetIDsOfNames(opName, 1, &found), S_OK);
    EXPECT_EQ(found, op.dispid);
  }
  std::wstring property = L"PBrick";
  LPOLESTR propertyName[] = {property.data()};
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, propertyName, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 3);
}

TEST_F(BrickDll, TheSavedStateLoadsOnceAndABadBlockSaysWhatIsWrong) {
  auto persist = ask<IPersistStreamInit>(control, IID_IPersistStreamInit);
  ASSERT_TRUE(persist);
  CLSID clsid{};
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(kel::com::win32::fromNative(clsid), kel::brick_interface::kSpiritClsid);
  const auto& block = kel::test::kSpirit1Block;
  EXPECT_EQ(loadBlock(*persist, block.data(), block.size()), S_OK);
  VARIANT result;
  ASSERT_EQ(invoke(*dispatch, 3, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(V_I4(&result), 1);  // PBrick from the block
  // A second load is refused, with the reason as error information.
  EXPECT_EQ(loadBlock(*persist, block.data(), block.size()), E_FAIL);
  EXPECT_NE(errorDescription(), L"(no error info)");

  NativePtr<IUnknown> other = dll.create();
  auto fresh = ask<IPersistStreamInit>(other, IID_IPersistStreamInit);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(loadBlock(*fresh, block.data(), 21), E_FAIL);
  EXPECT_NE(errorDescription().find(L"22"), std::wstring::npos) << "says the size it wants";
  NativePtr<IUnknown> third = dll.create();
  EXPECT_EQ(ask<IPersistStreamInit>(third, IID_IPersistStreamInit)->InitNew(), S_OK);
}

}  // namespace
