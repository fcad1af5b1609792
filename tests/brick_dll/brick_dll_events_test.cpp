#include <gtest/gtest.h>
#include <ole2.h>
#include <olectl.h>

#include "brick_interface/identity.h"
#include "platform/com/win32/native/native_guid.h"
#include "tests/brick_dll/loaded_brick.h"
#include "tests/brick_dll/recording_sink.h"

// The brick's events reach a container's sink through the connection point of the event
// interface, as the system's IDispatch::Invoke by their DISPIDs.
namespace {

using kel::test::ask;
using kel::test::i2;
using kel::test::invoke;
using kel::test::NativePtr;

const IID kEvents = kel::com::win32::toNative(kel::brick_interface::kDSpiritEventsIid);

TEST(BrickDllEvents, AnAdvisedSinkHearsEachChangeUntilItUnadvises) {
  kel::test::LoadedBrick dll;
  NativePtr<IUnknown> control = dll.create();
  auto dispatch = ask<IDispatch>(control, IID_IDispatch);
  auto container = ask<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ASSERT_TRUE(dispatch && container);

  NativePtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.put()), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(kEvents, point.put()), S_OK);
  IID iid{};
  ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(IsEqualIID(iid, kEvents));
  // The container's enumeration offers the same point.
  NativePtr<IEnumConnectionPoints> all;
  ASSERT_EQ(container->EnumConnectionPoints(all.put()), S_OK);
  NativePtr<IConnectionPoint> listed;
  ULONG fetched = 0;
  ASSERT_EQ(all->Next(1, listed.put(), &fetched), S_OK);
  EXPECT_EQ(listed.get(), point.get());
  EXPECT_EQ(all->Next(1, listed.put(), &fetched), S_FALSE);

  kel::test::RecordingSink sink(kEvents);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&sink), &cookie), S_OK);
  EXPECT_GT(sink.references(), 0u);

  VARIANT result;
  ASSERT_EQ(invoke(*dispatch, 22, DISPATCH_METHOD, {}, &result), S_OK);  // OpenLink
  ASSERT_EQ(invoke(*dispatch, 25, DISPATCH_METHOD, {i2(3), i2(2), i2(5)}, &result), S_OK);
  // A download: OpenTaskBlock(0), Delay(2, 1), CloseTaskBlock.
  ASSERT_EQ(invoke(*dispatch, 39, DISPATCH_METHOD, {i2(0)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 59, DISPATCH_METHOD, {i2(2), i2(1)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 6, DISPATCH_METHOD, {}, &result), S_OK);
  // OnVariableChange(3, 5), then OnDownloadDone(0, 1).
  EXPECT_EQ(sink.log(), L"2(i2:3,i2:5);4(i2:0,i2:1)");

  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  EXPECT_EQ(sink.references(), 0u) << "the control let go of the sink";
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  sink.clear();
  ASSERT_EQ(invoke(*dispatch, 25, DISPATCH_METHOD, {i2(3), i2(2), i2(6)}, &result), S_OK);
  EXPECT_EQ(sink.log(), L"");
}

TEST(BrickDllEvents, ASinkThatIsNoDispatchIsRefusedAndAControlThatGoesLetsGoOfItsSinks) {
  kel::test::LoadedBrick dll;
  kel::test::RecordingSink sink(kEvents);
  {
    NativePtr<IUnknown> control = dll.create();
    auto container = ask<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
    NativePtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(kEvents, point.put()), S_OK);
    DWORD cookie = 0;
    // The control itself answers no dispatch of the event interface... but it is a dispatch:
    // what matters is that a plain IUnknown without one is refused.
    NativePtr<IUnknown> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream**>(stream.put())),
              S_OK);
    EXPECT_EQ(point->Advise(stream.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&sink), &cookie), S_OK);
  }
  EXPECT_EQ(sink.references(), 0u);
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

}  // namespace
