#include "poly/quadratic_roots.h"

#include <gtest/gtest.h>

#include <string>

#include "poly_text.h"

namespace qv::poly {
namespace {

using testing_text::rat_poly;
using testing_text::take;
using testing_text::text;

std::string roots_text(const char* quadratic) {
  IntPoly q;
  fmpq_poly_get_numerator(q.get(), rat_poly(quadratic).get());
  QuadraticRoots r = quadratic_roots(q);
  return text(r.center) + " +- " + text(r.scale) + " sqrt(" +
         take(fmpz_get_str(nullptr, 10, r.radicand.get())) + ")" + (r.imaginary ? " i" : "");
}

TEST(QuadraticRoots, CenterScaleAndSquareFreeRadicand) {
  EXPECT_EQ(roots_text("x^2 - 2"), "0 +- 1 sqrt(2)");
  EXPECT_EQ(roots_text("x^2 - 8"), "0 +- 2 sqrt(2)");
  EXPECT_EQ(roots_text("x^2 + 1"), "0 +- 1 sqrt(1) i");
  EXPECT_EQ(roots_text("x^2 - x - 1"), "1/2 +- 1/2 sqrt(5)");
  EXPECT_EQ(roots_text("x^2 + x + 1"), "-1/2 +- 1/2 sqrt(3) i");
  EXPECT_EQ(roots_text("-3*x^2 + 2*x - 5"), "1/3 +- 1/3 sqrt(14) i");
  // 4 * 9 * 49 * 3: every square factor comes out.
  EXPECT_EQ(roots_text("x^2 - 5292"), "0 +- 42 sqrt(3)");
  // 1000003 is a prime beyond the search: its square comes out when it is all that is left,
  // and stays under the root beside another factor (correct, only less simple).
  EXPECT_EQ(roots_text("x^2 + 1000006000009"), "0 +- 1000003 sqrt(1) i");
  EXPECT_EQ(roots_text("x^2 - 2000012000018"), "0 +- 1 sqrt(2000012000018)");
}

}  // namespace
}  // namespace qv::poly
