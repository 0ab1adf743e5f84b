// The cost of reduce on long sums and products, built as the parser builds them: left-nested
// chains of plus or mult nodes. Only the reduce is timed; the input tree is built beforehand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "io/channels.h"
#include "model/expr.h"
#include "model/workspace.h"
#include "runtime/interpreter_thread.h"
#include "simplify/reduce.h"

namespace qv {
namespace {

enum class Order { canonical, reverse, random };

std::vector<Expr> distinct_symbols(int n) {
  std::vector<Expr> symbols;
  symbols.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "v%05d", i);  // fixed width: byte order is number order
    symbols.push_back(make_var(name));
  }
  return symbols;
}

void arrange(std::vector<Expr>& items, Order order) {
  if (order == Order::reverse) std::reverse(items.begin(), items.end());
  if (order == Order::random) {
    std::mt19937 random(20260101u);
    std::shuffle(items.begin(), items.end(), random);
  }
}

Expr chain(const std::vector<Expr>& items, Expr (*join)(Expr, Expr)) {
  Expr tree = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) tree = join(tree, items[i]);
  return tree;
}

// x, 2x, 3x, ... nx with one of five other symbols after every tenth term, shuffled.
std::vector<Expr> like_terms(int n) {
  std::vector<Expr> terms;
  const Expr x = make_var("x");
  const char* others[] = {"a", "b", "c", "d", "e1"};
  for (int k = 1; k <= n; ++k) {
    terms.push_back(make_mult(make_int(k), x));
    if (k % 10 == 0) terms.push_back(make_var(others[(k / 10) % 5]));
  }
  arrange(terms, Order::random);
  return terms;
}

// x1^k ... x5^k for k = 1..n/5, shuffled.
std::vector<Expr> powers_of_few(int n) {
  std::vector<Expr> factors;
  const char* bases[] = {"x1", "x2", "x3", "x4", "x5"};
  for (int i = 0; i < n; ++i) {
    factors.push_back(make_power(make_var(bases[i % 5]), make_int(1 + i / 5)));
  }
  arrange(factors, Order::random);
  return factors;
}

// y1 + x y1 + y2 + x y2 + ...: every x y_i belongs after the sum although not after y_i, so
// the rules sort the whole sum again at each such term.
std::vector<Expr> term_and_multiple(int n) {
  std::vector<Expr> terms;
  std::vector<Expr> symbols = distinct_symbols(n / 2);
  const Expr x = make_var("a");
  for (const Expr& y : symbols) {
    terms.push_back(y);
    terms.push_back(make_mult(x, y));
  }
  return terms;
}

void time_reduce(benchmark::State& state, const Expr& input) {
  StringSink screen;
  Workspace ws(screen);
  ws.store.set_system_value("numeric", make_var("off"));  // as the shipped autorun does
  for (auto _ : state) {
    Expr result = reduce(ws, input);
    benchmark::DoNotOptimize(result);
  }
}

void sum_unlike(benchmark::State& state, Order order) {
  std::vector<Expr> terms = distinct_symbols(static_cast<int>(state.range(0)));
  arrange(terms, order);
  time_reduce(state, chain(terms, make_plus));
}

void sum_like(benchmark::State& state) {
  time_reduce(state, chain(like_terms(static_cast<int>(state.range(0))), make_plus));
}

void sum_term_and_multiple(benchmark::State& state) {
  time_reduce(state, chain(term_and_multiple(static_cast<int>(state.range(0))), make_plus));
}

void product_distinct(benchmark::State& state, Order order) {
  std::vector<Expr> factors = distinct_symbols(static_cast<int>(state.range(0)));
  arrange(factors, order);
  time_reduce(state, chain(factors, make_mult));
}

void product_powers(benchmark::State& state) {
  time_reduce(state, chain(powers_of_few(static_cast<int>(state.range(0))), make_mult));
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(sum_unlike, canonical, Order::canonical)->Apply(sizes);
BENCHMARK_CAPTURE(sum_unlike, reverse, Order::reverse)->Apply(sizes);
BENCHMARK_CAPTURE(sum_unlike, random, Order::random)->Apply(sizes);
BENCHMARK(sum_like)->Apply(sizes);
BENCHMARK(sum_term_and_multiple)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product_distinct, canonical, Order::canonical)->Apply(sizes);
BENCHMARK_CAPTURE(product_distinct, reverse, Order::reverse)->Apply(sizes);
BENCHMARK_CAPTURE(product_distinct, random, Order::random)->Apply(sizes);
BENCHMARK(product_powers)->Apply(sizes);

}  // namespace
}  // namespace qv

// Deep chains recurse as deep as they are long, so the benchmarks run on the interpreter's
// large stack, as statements do.
int main(int argc, char** argv) {
  return qv::run_on_large_stack([&] {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  });
}
