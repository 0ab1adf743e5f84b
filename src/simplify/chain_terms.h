// The terms of sums and the factors of products that a sorted chain can hold: the kinds on which
// the canonical order is a total order (so a new term's place can be found by bisection), and
// the keys that tell which of them may combine.
#pragma once

#include <cstddef>

#include "model/expr.h"

namespace qv {

// A term of a sum built from symbols, calls, powers and products with one leading number: no
// special symbol, no complex number, list, sequence or equation among its factors, and a power
// of anything but e only with a number as exponent. A factor or the base of a whole power
// may be a sum of such terms whose numbers are positive, as expand leaves them. Not the
// number 0.
bool orderly_term(const Expr& t);
// A factor of a product of the same shapes, itself no product and no sum; a number other than
// 0 and 1.
bool orderly_factor(const Expr& f);

// An orderly term with a positive number in front, or none.
bool positive_orderly_term(const Expr& t);
// A sum of two or more positive orderly terms, no two alike, as multiplying out a product of
// sums leaves them among the terms of a sum: the sum rules, adding a positive orderly term to
// it, always leave a sum of two or more terms.
bool lasting_sum(const Expr& e);
// Neither: for the factors of products, which hold no such sums.
bool no_lasting_sum(const Expr& e);

// Two orderly terms can combine into one only when their keys are equal: the key leaves out
// the numbers of a product (2 x y and x y are alike).
std::size_t term_key(const Expr& t);
// For an orderly term with a positive number in front, or none: a key of what combining it
// with alike terms leaves as it is (its factors, but numbers, and of a sum among them, or the
// base of a power, the terms without their numbers); 0 for other terms. Positive terms of
// different such keys never become alike, whatever they combine with first, so they never
// combine.
std::size_t unchanging_factors_key(const Expr& t);

// Two orderly factors can combine only when their keys are equal: a power counts as its base
// (x, x^2 and x^-1 are alike), every number as the same key.
std::size_t factor_key(const Expr& f);

}  // namespace qv
