// Every conversion of every variant either gives a value or raises a documented error.
#include <cstdlib>

#include "platform/com/errors.h"
#include "platform/com/variant.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using kel::com::HResult;
using kel::com::Variant;
namespace hr = kel::com::hr;

// Builds variants of several types from the input and tries every conversion on each until the
// bytes run out. A conversion may succeed or raise one of the codes listed for it; anything else
// aborts. Strings repeat one drawn unit up to seven times, so empty and ill-formed text both
// occur.
Variant make(kel::fuzz::Input& in) {
  switch (in.byte() % 6) {
    case 0:
      return Variant::i2(in.i16());
    case 1:
      return Variant::i4(in.i32());
    case 2:
      return Variant::boolean(in.byte() & 1);
    case 3:
      return Variant::booleanBits(in.i16());
    case 4:
      return Variant::bstr(kel::com::Bstr(std::u16string(in.u16() % 8, char16_t(in.u16()))));
    default:
      return Variant();
  }
}

// Only system errors are caught and compared with the list. An exception of another type escapes
// to the fuzzer, which counts it as a crash.
template <class F>
void expectOnly(F convert, std::initializer_list<HResult> allowed) {
  try {
    convert();
  } catch (const kel::com::SystemError& e) {
    for (HResult code : allowed)
      if (e.code() == code) return;
    std::abort();  // an error nobody documented
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::Input in(data, size);
  while (!in.empty()) {
    const Variant v = make(in);
    const Variant copy = v;
    if (!(copy == v)) std::abort();
    expectOnly([&] { (void)v.toI2(); }, {hr::typeMismatch, hr::overflow});
    expectOnly([&] { (void)v.toI4(); }, {hr::typeMismatch, hr::overflow});
    expectOnly(
        [&] {
          const bool b = v.toBool();
          // Non-zero is true, for every integer and every boolean bit pattern.
          if (v.type() == kel::com::VarType::boolean && b != (v.boolBits() != 0)) std::abort();
        },
        {hr::typeMismatch});
    // Overflow is not allowed here, unlike for the integers.
    expectOnly([&] { (void)v.toBstr(); }, {hr::typeMismatch});
  }
  return 0;
}
