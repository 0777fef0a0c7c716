// AssocFind over 4096 keys, against a case-insensitive std::map holding the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/assoc_array.h"

namespace {

constexpr int kKeys = 4096;

// File names as a data-file directory holds them, asked for in a shuffled order and in another
// letter case than stored.
std::vector<std::string> Keys(bool lower) {
  std::vector<std::string> keys;
  char name[32];
  for (int i = 0; i < kKeys; ++i) {
    // 7919 shares no factor with 10000, so the 4096 numbers are all different and scattered: i = 1
    // gives 7919, i = 2 gives 5838. No key is a duplicate.
    std::snprintf(name, sizeof name, lower ? "unit%04d.spr" : "UNIT%04d.SPR", i * 7919 % 10000);
    keys.emplace_back(name);
  }
  // The generator starts from the same seed in each call and the lists are equally long, so both
  // letter cases get the same permutation: query n is the other-case form of key n.
  std::shuffle(keys.begin(), keys.end(), std::mt19937(5));
  return keys;
}

void BM_AssocFind(benchmark::State& state) {
  platform::AssocArray array;
  platform::AssocInit(&array, 0, 0, nullptr);
  for (const std::string& key : Keys(false)) platform::AssocInsert(&array, key.c_str(), nullptr);
  std::vector<std::string> queries = Keys(true);
  for (auto _ : state) {
    for (const std::string& query : queries) {
      benchmark::DoNotOptimize(platform::AssocFind(&array, query.c_str()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  platform::AssocFree(&array);
}
BENCHMARK(BM_AssocFind);

void BM_AssocBaselineStdMap(benchmark::State& state) {
  auto less = [](const std::string& a, const std::string& b) {
    // Ordering by the array's own key comparison lets a lower-case query find its upper-case key.
    // With the default string order each lookup would miss, and the two benchmarks would not
    // measure the same work.
    return platform::AssocCompareKeys(a.c_str(), b.c_str()) < 0;
  };
  std::map<std::string, int, decltype(less)> map(less);
  int index = 0;
  for (const std::string& key : Keys(false)) map.emplace(key, index++);
  std::vector<std::string> queries = Keys(true);
  for (auto _ : state) {
    for (const std::string& query : queries) {
      benchmark::DoNotOptimize(map.find(query));
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_AssocBaselineStdMap);

}  // namespace
