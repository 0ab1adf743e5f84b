#include "calculus/integral_library.h"

#include <utility>
#include <vector>

#include "calculus/integral.h"
#include "calculus/integral_tools.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

// How deep the library's turns nest: a method integrates its sub-problems with the whole
// command, which may hand them to the methods again.
constexpr int kMaxNesting = 5;

// Integrands larger than this come from a search that has lost its way (repeated parts make
// every step larger); the methods leave them.
constexpr std::size_t kMaxIntegrandNodes = 200;

// The integrals the methods are working on, innermost last; a method that comes back to one
// of them leaves it unevaluated instead of going round in circles.
class MethodsAtWork {
 public:
  MethodsAtWork(const Expr& f, const Expr& y) { open_.emplace_back(f, y); }
  ~MethodsAtWork() { open_.pop_back(); }
  MethodsAtWork(const MethodsAtWork&) = delete;
  MethodsAtWork& operator=(const MethodsAtWork&) = delete;

  static bool holds(const Expr& f, const Expr& y) {
    for (const auto& [open_f, open_y] : open_) {
      if (expr_same(open_f, f) && expr_same(open_y, y)) return true;
    }
    return false;
  }
  static int depth() { return static_cast<int>(open_.size()); }

 private:
  static inline thread_local std::vector<std::pair<Expr, Expr>> open_;
};

bool holds_call(const Expr& e, const std::string& name) {
  if (!e) return false;
  if (e.is(ExprKind::f) && e.name() == name) return true;
  switch (e.kind()) {
    case ExprKind::f:
    case ExprKind::sign:
    case ExprKind::blan: return holds_call(e.arg(), name);
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power:
    case ExprKind::comma:
    case ExprKind::eq:
    case ExprKind::opl: return holds_call(e.left(), name) || holds_call(e.right(), name);
    default: return false;
  }
}

// The method names of intemethods := [m1, m2, ...], in order.
std::vector<std::string> method_names(Workspace& ws) {
  std::vector<std::string> names;
  Expr list = ws.store.lookup_value(make_var("intemethods"));
  if (!list || !list.is(ExprKind::blan)) return names;
  std::vector<Expr> stack{list.arg()};
  // the elements in written order, whichever way the chain is nested
  while (!stack.empty()) {
    Expr e = stack.back();
    stack.pop_back();
    if (e.is(ExprKind::comma)) {
      stack.push_back(e.right());
      stack.push_back(e.left());
    } else if (e.is(ExprKind::var)) {
      names.push_back(e.name());
    }
  }
  return names;
}

Expr methods_answer(Workspace& ws, const Expr& f, const Expr& y, DefinitionCall call) {
  if (MethodsAtWork::holds(f, y) || MethodsAtWork::depth() >= kMaxNesting ||
      node_count(f) > kMaxIntegrandNodes) {
    return Expr();
  }
  MethodsAtWork at_work(f, y);
  MethodSearch searching;
  for (const std::string& name : method_names(ws)) {
    if (!IntegralBudget::take()) break;
    ws.autoload_library(name);
    Expr r = call(ws, name, make_comma(f, y));
    if (r && !holds_integral(r) && !holds_call(r, name)) return r;
  }
  return Expr();
}

bool is_special_call(const Expr& e) {
  if (!e.is(ExprKind::f) || !e.arg().is(ExprKind::comma) || e.arg().left().is(ExprKind::comma)) {
    return false;
  }
  const std::string& n = e.name();
  return n == "ei" || n == "gamma" || n == "li";
}

// What the rules left behind, with the library's answers put in.
Expr library_turn(Workspace& ws, const Expr& e, DefinitionCall call) {
  DepthGuard guard;
  if (e.is(ExprKind::f) && e.name() == "inte" && e.arg().is(ExprKind::comma) &&
      !e.arg().left().is(ExprKind::comma) && !e.arg().right().is_number()) {
    Expr r = methods_answer(ws, e.arg().left(), e.arg().right(), call);
    return r ? r : e;
  }
  if (is_special_call(e)) {
    Expr r = call(ws, e.name(), e.arg());
    return r && !holds_call(r, e.name()) ? r : e;
  }
  switch (e.kind()) {
    case ExprKind::f: {
      Expr a = library_turn(ws, e.arg(), call);
      return a.get() == e.arg().get() ? e : make_f(e.name(), a);
    }
    case ExprKind::sign: {
      Expr a = library_turn(ws, e.arg(), call);
      return a.get() == e.arg().get() ? e : make_sign(a);
    }
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power:
    case ExprKind::eq: {
      Expr a = library_turn(ws, e.left(), call);
      Expr b = library_turn(ws, e.right(), call);
      if (a.get() == e.left().get() && b.get() == e.right().get()) return e;
      switch (e.kind()) {
        case ExprKind::plus: return make_plus(a, b);
        case ExprKind::minus: return make_minus(a, b);
        case ExprKind::mult: return make_mult(a, b);
        case ExprKind::divide: return make_divide(a, b);
        case ExprKind::power: return make_power(a, b);
        default: return make_eq(a, b);
      }
    }
    default: return e;
  }
}

bool needs_library(const Expr& e) {
  return holds_integral(e) || holds_call(e, "ei") || holds_call(e, "gamma") || holds_call(e, "li");
}

}  // namespace

Expr integral_with_library(Workspace& ws, const Expr& arg, DefinitionCall call) {
  IntegralBudget budget;
  Expr r = integral_command(ws, arg);
  if (!r || !needs_library(r)) return r;
  // The rules' result is simplified first, so the methods see integrands as a statement shows
  // them; when the library has nothing to add, the result stays exactly as the rules gave it.
  Expr reduced = reduce(ws, r);
  Expr turned = library_turn(ws, reduced, call);
  return turned.get() == reduced.get() ? r : turned;
}

}  // namespace qv
