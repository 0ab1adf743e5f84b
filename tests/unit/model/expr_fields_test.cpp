// Debug builds stop at once when a field is read from a node whose kind does not have it.
#include <gtest/gtest.h>

#include <functional>

#include "model/expr.h"

namespace qv {
namespace {

TEST(ExprFields, ReadingAFieldTheKindLacksIsCaughtInDebugBuilds) {
  struct Row {
    const char* what;
    std::function<void()> read;
  };
  const Expr x = make_var("x");
  const Row rows[] = {
      {"name of int", [] { (void)make_int(1).name(); }},
      {"op of f", [&] { (void)make_f("g", x).op(); }},
      {"value of fract", [] { (void)make_fract(1, 2).value(); }},
      {"num of complex", [] { (void)make_complex(1, 2).num(); }},
      {"im of fract", [] { (void)make_fract(1, 2).im(); }},
      {"integ_value of int", [] { (void)make_int(1).integ_value(); }},
      {"coeffs of plus", [&] { (void)make_plus(x, x).coeffs(); }},
      {"left of var", [&] { (void)x.left(); }},
      {"right of sign", [&] { (void)make_sign(x).right(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_DEBUG_DEATH(row.read(), "Assertion");
  }
}

}  // namespace
}  // namespace qv
