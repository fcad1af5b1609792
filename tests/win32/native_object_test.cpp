#include "platform/com/win32/native/native_object.h"

#include <gtest/gtest.h>
#include <oleidl.h>

#include <functional>

#include "platform/com/win32/native/native_ptr.h"

// The base of our objects that implement the system's interfaces: its count, its table of
// interfaces and the count a part keeps on its owner.
namespace kel::com::win32 {
namespace {

// What AddRef and Release say the count is.
ULONG referencesOf(IUnknown& object) {
  object.AddRef();
  return object.Release();
}

// An object with two interfaces, one of them offered only while `offersWindow`, that tells when
// it is destroyed. GetClassID runs `during` under keepAlive, as a control calls a sink.
class Probe final : public NativeObject<IPersist, IOleWindow> {
 public:
  explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
  ~Probe() override { destroyed_ = true; }

  bool offersWindow = true;
  std::function<void()> during;

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
    const NativePtr<IUnknown> kept = keepAlive();
    if (during) during();
    *clsid = CLSID_NULL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  void* findInterface(REFIID iid) noexcept override {
    return lookUp(iid, {{IID_IPersist, as<IPersist>()},
                        {IID_IOleWindow, offersWindow ? as<IOleWindow>() : nullptr}});
  }

  bool& destroyed_;
};

TEST(NativeObject, AnswersFromItsTableAndCountsEveryAnswer) {
  bool destroyed = false;
  NativePtr<Probe> probe = makeNative<Probe>(destroyed);
  IPersist* const persist = probe.get();
  IOleWindow* const window = probe.get();
  ASSERT_NE(static_cast<void*>(persist), static_cast<void*>(window)) << "two interfaces apart";
  struct Case {
    const char* name;
    IID iid;
    bool offersWindow;
    HRESULT code;
    void* answer;
  };
  const Case cases[] = {
      {"IUnknown is the first interface", IID_IUnknown, true, S_OK, persist},
      {"a row of the table", IID_IPersist, true, S_OK, persist},
      {"another row", IID_IOleWindow, true, S_OK, window},
      {"a row not offered now", IID_IOleWindow, false, E_NOINTERFACE, nullptr},
      {"an id in no row", IID_IDispatch, true, E_NOINTERFACE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->offersWindow = c.offersWindow;
    void* out = &destroyed;  // not null, so that a forgotten reset shows
    ASSERT_EQ(probe->QueryInterface(c.iid, &out), c.code);
    EXPECT_EQ(out, c.answer);
    EXPECT_EQ(referencesOf(*persist), c.answer ? 2u : 1u);
    if (out) static_cast<IUnknown*>(out)->Release();
  }
  EXPECT_EQ(probe->QueryInterface(IID_IPersist, nullptr), E_POINTER);
  EXPECT_EQ(referencesOf(*persist), 1u);
  EXPECT_FALSE(destroyed);
  probe.reset();
  EXPECT_TRUE(destroyed);
}

TEST(NativeObject, KeepsItselfForACallThatDropsTheLastReference) {
  bool destroyed = false;
  NativePtr<Probe> probe = makeNative<Probe>(destroyed);
  // A pointer to an object moves into one to its interface without a count of its own.
  NativePtr<IPersist> persist = std::move(probe);
  EXPECT_FALSE(probe);
  EXPECT_EQ(referencesOf(*persist), 1u);
  bool destroyedInside = false;
  static_cast<Probe*>(persist.get())->during = [&] {
    persist.reset();
    destroyedInside = destroyed;
  };
  IPersist* const raw = persist.get();
  CLSID answered;
  EXPECT_EQ(raw->GetClassID(&answered), S_OK);
  EXPECT_FALSE(destroyedInside) << "destroyed inside its own call";
  EXPECT_TRUE(destroyed) << "destroyed once the call was over";
}

// A part of an owner: its references are the owner's.
class Part final : public NativeObject<IOleWindow> {
 public:
  explicit Part(IUnknown& owner) : NativeObject(owner) {}
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  void* findInterface(REFIID iid) noexcept override {
    return lookUp(iid, {{IID_IOleWindow, as<IOleWindow>()}});
  }
};

class Owner final : public NativeObject<IPersist> {
 public:
  explicit Owner(bool& destroyed) : destroyed_(destroyed) {}
  ~Owner() override { destroyed_ = true; }
  Part part{*this};

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
    *clsid = CLSID_NULL;
    return S_OK;
  }

 private:
  void* findInterface(REFIID iid) noexcept override {
    return lookUp(iid, {{IID_IPersist, as<IPersist>()}});
  }

  bool& destroyed_;
};

TEST(NativeObject, APartCountsOnItsOwnerAndKeepsItAlive) {
  bool destroyed = false;
  NativePtr<Owner> owner = makeNative<Owner>(destroyed);
  NativePtr<Part> part = NativePtr<Part>::retain(&owner->part);
  EXPECT_EQ(referencesOf(*static_cast<IPersist*>(owner.get())), 2u);
  // The part is an object of its own to ask: its IUnknown is its own interface.
  NativePtr<IUnknown> unknown;
  ASSERT_EQ(part.query(IID_IUnknown, unknown), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.get()),
            static_cast<void*>(static_cast<IOleWindow*>(part.get())));
  EXPECT_EQ(referencesOf(*static_cast<IPersist*>(owner.get())), 3u);
  NativePtr<IPersist> notThere;
  EXPECT_EQ(part.query(IID_IPersist, notThere), E_NOINTERFACE);
  unknown.reset();
  owner.reset();
  EXPECT_FALSE(destroyed) << "the part's reference holds its owner";
  part.reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace kel::com::win32
