#include "platform/com/class_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/errors.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"

namespace kel::com {
namespace {

constexpr Clsid kClass = Guid::literal("{0C0C0C0C-1111-2222-3333-444444444444}");

class Loadable final : public Object<PersistData> {
 public:
  HResult load(std::span<const std::uint8_t> block, ExcepInfo* excep) override {
    if (block.size() != 2) {
      excep->description = "The block is not two bytes long.";
      excep->source = "Loadable";
      return hr::exception;
    }
    loaded.assign(block.begin(), block.end());
    return hr::ok;
  }
  std::vector<std::uint8_t> loaded;
};

TEST(ClassRegistry, UnregisteredClassFailsWithItsCodeAndMessage) {
  ClassRegistry registry;
  try {
    (void)registry.create(kClass);
    FAIL() << "created";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code(), hr::classNotRegistered);
    EXPECT_STREQ(e.what(), "Class not registered.");
  }
}

TEST(ClassRegistry, CreatesAndLoadsTheRegisteredClass) {
  ClassRegistry registry;
  ComPtr<Loadable> made;
  registry.add(kClass, [&] {
    made = makeObject<Loadable>();
    return ComPtr<Unknown>::retain(made.get());
  });
  ASSERT_TRUE(registry.contains(kClass));
  const std::uint8_t block[] = {7, 9};
  ComPtr<Unknown> object = registry.createLoaded(kClass, block);
  EXPECT_EQ(made->loaded, (std::vector<std::uint8_t>{7, 9}));
  EXPECT_EQ(made->references(), 2u);

  // A refused block is the control's own error, and the object is not kept.
  const std::uint8_t wrong[] = {1, 2, 3};
  try {
    (void)registry.createLoaded(kClass, wrong);
    FAIL() << "accepted";
  } catch (const ExceptionError& e) {
    EXPECT_STREQ(e.what(), "The block is not two bytes long.");
    EXPECT_EQ(e.source(), "Loadable");
  }
  EXPECT_EQ(made->references(), 1u);

  registry.remove(kClass);
  EXPECT_THROW((void)registry.create(kClass), SystemError);
}

TEST(ClassRegistry, StateForAClassThatCannotLoadIsAnError) {
  class Plain final : public Object<Dispatch> {
    HResult invoke(DispId, InvokeKind, std::span<const Variant>, Variant*, ExcepInfo*) override {
      return hr::ok;
    }
  };
  ClassRegistry registry;
  registry.add(kClass, [] { return ComPtr<Unknown>::adopt(makeObject<Plain>().detach()); });
  EXPECT_NO_THROW((void)registry.createLoaded(kClass, {}));
  const std::uint8_t block[] = {1};
  EXPECT_THROW((void)registry.createLoaded(kClass, block), InterfaceNotSupported);
}

}  // namespace
}  // namespace kel::com
