// A compact structure printer for failure messages, and a tree comparison that uses it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/expr.h"

namespace qv::testing_support {

// %.17g prints enough digits for a double to read back to the same value, so values that differ
// only in their last bits still print differently in failure messages.
inline std::string real_text(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

inline std::string tree_text(const Expr& e) {
  if (!e) return "<none>";
  std::string kind(kind_name(e.kind()));
  switch (e.kind()) {
    case ExprKind::var:
    case ExprKind::pattern:
    case ExprKind::string: return kind + "(" + e.name() + ")";
    case ExprKind::integ: return kind + "(" + std::to_string(e.integ_value()) + ")";
    case ExprKind::int_: return kind + "(" + real_text(e.value()) + ")";
    case ExprKind::fract: return kind + "(" + real_text(e.num()) + "," + real_text(e.den()) + ")";
    case ExprKind::complex: return kind + "(" + real_text(e.re()) + "," + real_text(e.im()) + ")";
    // A poly shows only its left subtree followed by "...".
    case ExprKind::poly: return kind + "(" + tree_text(e.left()) + ",...)";
    case ExprKind::sign:
    case ExprKind::blan: return kind + "(" + tree_text(e.arg()) + ")";
    case ExprKind::f:
    case ExprKind::index: return kind + "(" + e.name() + "," + tree_text(e.arg()) + ")";
    case ExprKind::opl:
      return kind + "(" + tree_text(e.left()) + "," + e.op() + "," + tree_text(e.right()) + ")";
    // Every other kind is printed as a two-child node with its left and right subtrees.
    default: return kind + "(" + tree_text(e.left()) + "," + tree_text(e.right()) + ")";
  }
}

// Both empty, or structurally the same.
inline ::testing::AssertionResult same_tree(const Expr& actual, const Expr& expected) {
  // One empty tree and one non-empty tree fail here without calling expr_same, so expr_same is
  // only ever given two non-empty trees.
  bool same = (!actual && !expected) || (actual && expected && expr_same(actual, expected));
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << tree_text(actual) << ", expected " << tree_text(expected);
}

}  // namespace qv::testing_support
