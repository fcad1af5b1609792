// Cost of one typed operation through the binding into a control that does nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "brick/spirit.h"
#include "brick_interface/control_data.h"
#include "brick_interface/identity.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "tests/support/spirit1_block.h"

namespace {

std::atomic<long> gAllocations{0};

// Answers every call at once: what is left is the binding's own cost.
class TrivialControl final : public kel::com::Object<kel::com::Dispatch, kel::com::PersistData> {
 public:
  kel::com::HResult load(std::span<const std::uint8_t>, kel::com::ExcepInfo*) override {
    return kel::com::hr::ok;
  }
  kel::com::HResult invoke(kel::com::DispId, kel::com::InvokeKind,
                           std::span<const kel::com::Variant> args, kel::com::Variant* result,
                           kel::com::ExcepInfo*) override {
    benchmark::DoNotOptimize(args.data());
    if (result) *result = kel::com::Variant::i2(-1);
    return kel::com::hr::ok;
  }

 protected:
  void* findInterface(const kel::com::Iid& id) override {
    return id == kel::brick_interface::kDSpiritIid ? static_cast<kel::com::Dispatch*>(this)
                                                   : nullptr;
  }
};

constexpr kel::brick_interface::ControlData kState{kel::test::kSpirit1Block};

struct Bound {
  Bound() {
    registry.add(kel::brick_interface::kSpiritClsid, [] {
      return kel::com::ComPtr<kel::com::Unknown>::adopt(
          static_cast<kel::com::Dispatch*>(kel::com::makeObject<TrivialControl>().detach()));
    });
  }
  kel::com::ClassRegistry registry;
};

template <class Call>
void measure(benchmark::State& state, Call call) {
  Bound bound;
  kel::brick::TSpirit spirit("Spirit1", bound.registry, kState);
  call(spirit);  // the first call caches the dispatch reference
  const long before = gAllocations.load();
  for (auto _ : state) call(spirit);
  state.counters["allocs/op"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_ReadValue(benchmark::State& state) {
  measure(state, [](kel::brick::TSpirit& s) { benchmark::DoNotOptimize(s.ReadValue(9, 1)); });
}
BENCHMARK(BM_ReadValue);

void BM_SwitchOn(benchmark::State& state) {
  measure(state, [](kel::brick::TSpirit& s) { benchmark::DoNotOptimize(s.SwitchOn("012")); });
}
BENCHMARK(BM_SwitchOn);

}  // namespace

// GCC sees malloc inside operator new and free inside operator delete and calls them
// mismatched; they are the pair that replaces the global allocator here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every heap allocation of the process, so a benchmark can tell whether a call allocates.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;  // NOLINT(cppcoreguidelines-no-malloc)
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}  // NOLINT(cppcoreguidelines-no-malloc)
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}  // NOLINT

BENCHMARK_MAIN();
