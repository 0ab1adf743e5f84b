// Integration: the command inte.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// An antiderivative of e with respect to x, unsimplified; the call inte(e, x) itself when no
// rule applies.
Expr integral(Workspace& ws, const Expr& e, const Expr& x);

// The integrals one inte command may still try, its sub-problems included: the outermost
// command alive sets the budget, nested ones share it. A spent budget leaves integrals
// unevaluated.
class IntegralBudget {
 public:
  IntegralBudget();
  ~IntegralBudget();
  IntegralBudget(const IntegralBudget&) = delete;
  IntegralBudget& operator=(const IntegralBudget&) = delete;

  // Takes one from the budget; false when it is spent. Outside any command there is no limit.
  static bool take();

 private:
  static inline thread_local int commands_ = 0;
  static inline thread_local long left_ = 0;
};

// While the library's methods search for an integral, the rules take only integrands of
// moderate size: by parts, every step of a search gone astray makes the next one larger.
class MethodSearch {
 public:
  MethodSearch() { ++active_; }
  ~MethodSearch() { --active_; }
  MethodSearch(const MethodSearch&) = delete;
  MethodSearch& operator=(const MethodSearch&) = delete;

  static bool active() { return active_ > 0; }

 private:
  static inline thread_local int active_ = 0;
};

// True when e holds an unevaluated inte call anywhere.
bool holds_integral(const Expr& e);

// The command inte(L = R, X) or inte(E, X); empty when its name or argument form does not
// match (X a number included).
Expr integral_command(Workspace& ws, const Expr& arg);

}  // namespace qv
