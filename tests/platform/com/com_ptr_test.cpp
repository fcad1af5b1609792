/*
 * Exercises reference counting and interface queries on a small object, Probe, that sets a
 * caller's flag when it is destroyed. The tests make it with makeObject, take more pointers to it
 * through share, move and query, and read the shared count with references(). The flag is a local
 * declared before the pointers, because the destructor writes to it through a reference and it
 * must outlive the object.
 */
#include "platform/com/com_ptr.h"

#include <gtest/gtest.h>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"

namespace kel::com {
namespace {

// An object with two interfaces that tells when it is destroyed.
class Probe final : public Object<Dispatch, PersistData> {
 public:
  explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
  ~Probe() override { destroyed_ = true; }
  HResult invoke(DispId, InvokeKind, std::span<const Variant>, Variant*, ExcepInfo*) override {
    return hr::ok;
  }
  HResult load(std::span<const std::uint8_t>, ExcepInfo*) override { return hr::ok; }

 private:
  bool& destroyed_;
};

TEST(ComPtr, CountsReferencesAndDestroysWithTheLast) {
  bool destroyed = false;
  {
    ComPtr<Probe> first = makeObject<Probe>(destroyed);
    EXPECT_EQ(first->references(), 1u);
    {
      ComPtr<Probe> second = first.share();
      EXPECT_EQ(first->references(), 2u);
      // A move hands the reference over instead of adding one, so the count stays 2 and the source
      // is left empty.
      ComPtr<Probe> moved = std::move(second);
      EXPECT_FALSE(second);
      EXPECT_EQ(first->references(), 2u);
    }
    EXPECT_EQ(first->references(), 1u);

    ComPtr<PersistData> persist;
    ASSERT_EQ(first.query(persist), hr::ok);
    // Both interfaces count on the one object: persist makes it 2, and unknown, queried from
    // persist and not from first, makes it 3.
    EXPECT_EQ(first->references(), 2u);
    ComPtr<Unknown> unknown;
    ASSERT_EQ(persist.query(unknown), hr::ok);
    EXPECT_EQ(first->references(), 3u);
    // put() releases what it held before handing out its slot.
    unknown.put();
    EXPECT_EQ(first->references(), 2u);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

TEST(ComPtr, QueryForAMissingInterfaceLeavesNothingBehind) {
  bool destroyed = false;
  ComPtr<Probe> object = makeObject<Probe>(destroyed);
  void* out = &destroyed;  // not null, so that a forgotten reset shows
  EXPECT_EQ(object->queryInterface(Guid::literal("{11111111-2222-3333-4444-555555555555}"), &out),
            hr::noInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->references(), 1u);
  // With nowhere to put the result, the call answers with a code of its own, even for an interface
  // the object has.
  EXPECT_EQ(object->queryInterface(Unknown::iid, nullptr), hr::pointer);
}

TEST(ComPtr, UnknownIsTheSameObjectThroughEveryInterface) {
  bool destroyed = false;
  ComPtr<Probe> object = makeObject<Probe>(destroyed);
  ComPtr<Dispatch> dispatch;
  ComPtr<PersistData> persist;
  ASSERT_EQ(object.query(dispatch), hr::ok);
  ASSERT_EQ(object.query(persist), hr::ok);
  ComPtr<Unknown> viaDispatch;
  ComPtr<Unknown> viaPersist;
  ASSERT_EQ(dispatch.query(viaDispatch), hr::ok);
  ASSERT_EQ(persist.query(viaPersist), hr::ok);
  // In COM the Unknown pointer is the object's identity, so the address must not depend on which
  // interface was asked.
  EXPECT_EQ(viaDispatch.get(), viaPersist.get());
}

}  // namespace
}  // namespace kel::com
