#include "simplify/functions.h"

namespace qv {

// Until the built-in functions are built, calls and relations are rebuilt as they are.
Expr evaluate_function(Workspace&, const std::string& name, const Expr& arg) {
  return make_f(name, arg);
}
Expr evaluate_relation(Workspace&, const Expr& a, const std::string& op, const Expr& b) {
  return make_opl(a, op, b);
}
bool relation_holds(Workspace&, const Expr&, const std::string&, const Expr&) { return false; }
bool free_of(const Expr&, const Expr&) { return true; }
Expr map_function(Workspace& ws, const std::string& name, const Expr& chain) {
  return evaluate_function(ws, name, chain);
}

}  // namespace qv
