#include "platform/com/class_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "platform/com/result.h"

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
    EXPECT_EQ(e.what(), systemMessage(hr::classNotRegistered).english());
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
  try {
    (void)registry.createLoaded(kClass, block);
    FAIL() << "loaded";
  } catch (const InterfaceNotSupported&) {
    FAIL() << "only the brick's dispatch interface is missing in those words";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code(), hr::noInterface);
    EXPECT_EQ(e.what(), systemMessage(hr::noInterface).english());
  }
}

// The system is asked first; only where it knows no class does the factory stand in, and a
// failure of the system's own is not papered over by the factory.
TEST(ClassRegistry, TheSystemLookupComesBeforeTheFactories) {
  enum class System { knows, knowsNone, fails };
  struct Case {
    const char* name;
    System system;
    bool factory;
    std::string made;  // "system", "factory", or the error text
  };
  const Case cases[] = {
      {"system and factory", System::knows, true, "system"},
      {"system only", System::knows, false, "system"},
      {"factory only", System::knowsNone, true, "factory"},
      {"neither", System::knowsNone, false, systemMessage(hr::classNotRegistered).english()},
      {"system fails", System::fails, true, systemMessage(hr::code(0x80070005)).english()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<Loadable> fromSystem = makeObject<Loadable>();
    ComPtr<Loadable> fromFactory = makeObject<Loadable>();
    std::vector<Clsid> asked;
    ClassRegistry registry;
    registry.setSystemLookup([&](const Clsid& clsid) {
      asked.push_back(clsid);
      if (c.system == System::fails) throw SystemError(hr::code(0x80070005));
      if (c.system == System::knowsNone) return ComPtr<Unknown>();
      return ComPtr<Unknown>::retain(fromSystem.get());
    });
    if (c.factory) registry.add(kClass, [&] { return ComPtr<Unknown>::retain(fromFactory.get()); });

    const std::uint8_t block[] = {4, 2};
    std::string made;
    try {
      ComPtr<Unknown> object = registry.createLoaded(kClass, block);
      made = object.get() == static_cast<Unknown*>(fromSystem.get()) ? "system" : "factory";
    } catch (const SystemError& e) {
      made = e.what();
    }
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(asked, std::vector<Clsid>{kClass});
    // Whichever answered got the state; the object went with the last reference.
    const Loadable& loaded = made == "factory" ? *fromFactory : *fromSystem;
    if (made == "system" || made == "factory") {
      EXPECT_EQ(loaded.loaded, (std::vector<std::uint8_t>{4, 2}));
    }
    EXPECT_EQ(fromSystem->references(), 1u);
    EXPECT_EQ(fromFactory->references(), 1u);
  }
}

}  // namespace
}  // namespace kel::com
