/*
 * Substitution pushes each key and value pair onto the front of the store's getdata entries and
 * walks the tree with replace, which looks each node up there before descending. PairsGuard
 * removes the pairs afterwards. A node that is found returns its value without recursing, which is
 * why a value put in is never searched again.
 */
#include "rewrite/substitute.h"

#include <string>

#include "runtime/faults.h"

namespace qv {

namespace {

// Removes the pairs this substitution added, also when a fault ends it early.
class PairsGuard {
 public:
  PairsGuard(Workspace& ws, const std::vector<Expr>& keys) : ws_(ws), keys_(keys) {}
  ~PairsGuard() {
    // This also runs during unwinding, so when DepthGuard throws inside replace, getdata is still
    // left without these pairs.
    for (const Expr& key : keys_) ws_.store.getdata.remove(key);
  }
  PairsGuard(const PairsGuard&) = delete;
  PairsGuard& operator=(const PairsGuard&) = delete;

 private:
  Workspace& ws_;
  // The keys are held by reference. They are substitute's own argument, which outlives the guard
  // destroyed at its return.
  const std::vector<Expr>& keys_;
};

Expr replace(Workspace& ws, const Expr& n) {
  DepthGuard guard;
  if (Expr value = ws.store.getdata.find(n)) return value;
  switch (n.kind()) {
    case ExprKind::sign: return make_sign(replace(ws, n.left()));
    case ExprKind::blan: return make_blan(replace(ws, n.left()));
    case ExprKind::f: return make_f(n.name(), replace(ws, n.arg()));
    case ExprKind::index: {
      std::string name = n.name();
      // The index name is looked up as a var. With x -> y among the pairs, x[i] becomes y[i], and
      // its argument is replaced too. A value that is not a var leaves the name unchanged.
      Expr renamed = ws.store.getdata.find(make_var(name));
      if (renamed && renamed.is(ExprKind::var)) name = renamed.name();
      return make_index(name, replace(ws, n.arg()));
    }
    case ExprKind::plus: return make_plus(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::minus: return make_minus(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::mult: return make_mult(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::divide: return make_divide(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::power: return make_power(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::comma: return make_comma(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::eq: return make_eq(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::assign: return make_assign(replace(ws, n.left()), replace(ws, n.right()));
    case ExprKind::opl: return make_opl(replace(ws, n.left()), n.op(), replace(ws, n.right()));
    default: return n;
  }
}

bool lists_same(const std::vector<Expr>& keys, const std::vector<Expr>& values) {
  if (keys.size() != values.size()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!expr_same(keys[i], values[i])) return false;
  }
  return true;
}

}  // namespace

Expr substitute(Workspace& ws, const std::vector<Expr>& keys, const std::vector<Expr>& values,
                const Expr& e) {
  // Lists that are identical would replace each key by itself, so the tree comes back untouched
  // and the store is never written.
  if (lists_same(keys, values)) return e;
  if (keys.size() != values.size()) return Expr();
  PairsGuard pairs(ws, keys);
  for (std::size_t i = 0; i < keys.size(); ++i) ws.store.getdata.push_front(keys[i], values[i]);
  return replace(ws, e);
}

}  // namespace qv
