// What looking a text up costs: one lookup of each kind in German (found and not found) and in
// English, a plural, a filled-in pattern, a shown number, and choosing the language at start.
#include <benchmark/benchmark.h>

#include "platform/text/language.h"
#include "platform/text/language_choice.h"
#include "platform/text/translate.h"

namespace {

using namespace kel::text;

void lookUp(benchmark::State& state, const char* language, std::string_view english) {
  const LanguageScope scope(language);
  for (auto _ : state) benchmark::DoNotOptimize(tr(english));
}
BENCHMARK_CAPTURE(lookUp, english, "en", "The brick does not answer.");
BENCHMARK_CAPTURE(lookUp, german_found, "de", "The brick does not answer.");
BENCHMARK_CAPTURE(lookUp, german_missing, "de", "A text the catalog does not have.");

void plural(benchmark::State& state) {
  const LanguageScope scope("de");
  unsigned long n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(trn("%1$s (and %2$s more)", "%1$s (and %2$s more)", ++n));
}
BENCHMARK(plural);

void filledIn(benchmark::State& state) {
  const LanguageScope scope("de");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        format(tr("Task %1$s of program %2$s has not been downloaded."), 3, 0));
  }
}
BENCHMARK(filledIn);

void shownNumber(benchmark::State& state) {
  const LanguageScope scope("de");
  for (auto _ : state) benchmark::DoNotOptimize(shown(Decimal{1250, 3}));
}
BENCHMARK(shownNumber);

void chooseAtStart(benchmark::State& state) {
  const std::vector<std::string> wanted{"de_DE.UTF-8"};
  for (auto _ : state) benchmark::DoNotOptimize(&pickLanguage(wanted, builtInLanguages()));
}
BENCHMARK(chooseAtStart);

}  // namespace

BENCHMARK_MAIN();
