/*
 * Times one Format call that puts two integers into text.
 */
#include <benchmark/benchmark.h>

#include "util/Text.h"

static void BM_Format(benchmark::State& aState)
{
    for (auto _ : aState) benchmark::DoNotOptimize(Format("{0} of {1}", 3, 7));
}
BENCHMARK(BM_Format);
