// The renderings of reals against the C library's snprintf("%.1f") and std::to_chars(fixed, 1)
// on the same fixed mix of Doubles: random bit patterns, short decimals, whole numbers, ties
// (n + 0.05, n + 0.25, ...), random values in +-1e5 and coordinates of a drawing (0.37 i,
// 0.61 i + 2.71), in a seeded shuffled order. Each benchmark also runs on each kind alone.
// The figure to read is the time per value (items per second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "extended.h"
#include "format.h"

namespace {

constexpr size_t kValuesPerKind = 1024;
constexpr int kKinds = 6;
const char* const kKindNames[] = {"mix",  "random bits",       "short decimals", "whole numbers",
                                  "ties", "random in +-1e5", "coordinates"};

// A Double of one kind: 0 random bits, 1 short decimal, 2 whole number, 3 tie, 4 uniformly
// random in +-1e5, 5 a coordinate 0.37 i or 0.61 i + 2.71 for i below 10^6.
double MakeValue(int kind, std::mt19937_64& random) {
  const double sign = (random() & 1) != 0 ? -1.0 : 1.0;
  switch (kind) {
    case 0:
      return std::bit_cast<double>(random());
    case 1: {  // up to six digits, up to three after the point: 3.7, 125.25, 0.004
      const double digits = static_cast<double>(random() % 1000000);
      static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0};
      return sign * digits / kScales[random() % 4];
    }
    case 2:
      return sign * static_cast<double>(random() % 100000);
    case 3: {
      static constexpr double kFractions[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75,
                                              0.85, 0.95};
      return sign * (static_cast<double>(random() % 10000) + kFractions[random() % 10]);
    }
    case 4:  // 53 random bits scaled to [0, 1), then to +-1e5
      return sign * 1e5 * (static_cast<double>(random() >> 11) * 0x1p-53);
    default: {
      const double i = static_cast<double>(random() % 1000000);
      return (random() & 1) != 0 ? 0.37 * i : 0.61 * i + 2.71;
    }
  }
}

// The values of `selection`: 0 the whole mix, 1 + k the kind k alone.
const std::vector<double>& Values(int64_t selection) {
  static std::vector<double> sets[kKinds + 1];
  std::vector<double>& values = sets[selection];
  if (values.empty()) {
    std::mt19937_64 random(20240601);
    for (int kind = 0; kind < kKinds; ++kind) {
      for (size_t i = 0; i < kValuesPerKind; ++i) {
        const double value = MakeValue(kind, random);
        if (selection == 0 || selection == kind + 1) values.push_back(value);
      }
    }
    std::shuffle(values.begin(), values.end(), random);
  }
  return values;
}

// Runs `render` on every value of the selection per iteration.
template <typename Render>
void RunOverValues(benchmark::State& state, Render render) {
  const std::vector<double>& values = Values(state.range(0));
  char out[512];  // snprintf and to_chars write up to 310 digits for the largest Doubles
  for (auto _ : state) {
    for (const double value : values) {
      benchmark::DoNotOptimize(render(value, out));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(values.size()));
  state.SetLabel(kKindNames[state.range(0)]);
}

void FormatFixed(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return vormalin::FormatFixed(vormalin::FromDouble(v), out);
  });
}

// Four decimals, as a drawing that asks for them gets them.
void FormatRealFourDecimals(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return vormalin::FormatReal(vormalin::FromDouble(v), 0, 4, out);
  });
}

void FormatScientific(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return vormalin::FormatScientific(vormalin::FromDouble(v), out);
  });
}

void FormatWhole(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return vormalin::FormatWhole(vormalin::FromDouble(v), out);
  });
}

void Snprintf(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) { return std::snprintf(out, 512, "%.1f", v); });
}

void ToChars(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return std::to_chars(out, out + 512, v, std::chars_format::fixed, 1).ptr - out;
  });
}

void ToCharsFourDecimals(benchmark::State& state) {
  RunOverValues(state, [](double v, char* out) {
    return std::to_chars(out, out + 512, v, std::chars_format::fixed, 4).ptr - out;
  });
}

BENCHMARK(FormatFixed)->DenseRange(0, kKinds);
BENCHMARK(FormatRealFourDecimals)->DenseRange(0, kKinds);
BENCHMARK(FormatScientific)->DenseRange(0, kKinds);
BENCHMARK(FormatWhole)->DenseRange(0, kKinds);
BENCHMARK(Snprintf)->DenseRange(0, kKinds);
BENCHMARK(ToChars)->DenseRange(0, kKinds);
BENCHMARK(ToCharsFourDecimals)->DenseRange(0, kKinds);

}  // namespace

BENCHMARK_MAIN();
