#include "eval/definition_shapes.h"

#include <vector>

#include "eval/evaluate.h"
#include "model/chain.h"
#include "model/keyed_entries.h"
#include "rewrite/substitute.h"

namespace qv {

namespace {

using Entry = KeyedEntries::Entry;

// The parameters of a definition (as the var nodes its body uses) and the parts of the call's
// argument they stand for.
struct Binding {
  std::vector<Expr> parameters;
  std::vector<Expr> values;

  void bind(const Expr& pattern, const Expr& value) {
    parameters.push_back(make_var(pattern.name()));
    values.push_back(value);
  }
};

// Whether a key's argument fits the call's argument; on a fit, `binding` holds what the
// parameters take. Each shape is tried only on an argument of the form it is written for.
using Shape = bool (*)(const Expr& key, const Expr& arg, Binding& binding);

bool is_pattern(const Expr& e) { return e.is(ExprKind::pattern); }

// Both are `kind` nodes and the key's operands are patterns: p_ op q_ takes a op b.
bool operands(const Expr& key, const Expr& actual, ExprKind kind, Binding& binding) {
  if (!key.is(kind) || !actual.is(kind)) return false;
  if (!is_pattern(key.left()) || !is_pattern(key.right())) return false;
  binding.bind(key.left(), actual.left());
  binding.bind(key.right(), actual.right());
  return true;
}

// f(p_ op q_, r_) takes f(a op b, c)
template <ExprKind kind>
bool operands_then_last(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::comma) || !is_pattern(key.right())) return false;
  if (!operands(key.left(), arg.left(), kind, binding)) return false;
  binding.bind(key.right(), arg.right());
  return true;
}

// f(p_ * q_^K, r_) takes f(a * b^K, c): the exponent is fixed
bool product_with_power_then_last(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::comma) || !is_pattern(key.right())) return false;
  const Expr& key_product = key.left();
  const Expr& product = arg.left();
  if (!key_product.is(ExprKind::mult) || !is_pattern(key_product.left())) return false;
  const Expr& key_power = key_product.right();
  if (!key_power.is(ExprKind::power) || !is_pattern(key_power.left())) return false;
  if (!expr_same(key_power.right(), product.right().right())) return false;
  binding.bind(key_product.left(), product.left());
  binding.bind(key_power.left(), product.right().left());
  binding.bind(key.right(), arg.right());
  return true;
}

// f(K1, r_) takes f(K1, c): every argument but the last is fixed
bool fixed_then_last(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::comma) || !is_pattern(key.right())) return false;
  if (!expr_same(key.left(), arg.left())) return false;
  binding.bind(key.right(), arg.right());
  return true;
}

// f(p_, K2) takes f(a, K2)
bool first_then_fixed(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::comma) || !is_pattern(key.left())) return false;
  if (!expr_same(key.right(), arg.right())) return false;
  binding.bind(key.left(), arg.left());
  return true;
}

// f(p_, q_, ...) takes as many arguments as it has parameters
bool parameter_per_argument(const Expr& key, const Expr& arg, Binding& binding) {
  std::vector<Expr> parameters = chain_elements(key);
  std::vector<Expr> arguments = chain_elements(arg);
  if (parameters.size() != arguments.size()) return false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!is_pattern(parameters[i])) return false;
    binding.bind(parameters[i], arguments[i]);
  }
  return true;
}

// f(-p_) takes f(-a)
bool negated(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::sign) || !is_pattern(key.left())) return false;
  binding.bind(key.left(), arg.left());
  return true;
}

// f(p_ op q_) takes f(a op b)
template <ExprKind kind>
bool operation(const Expr& key, const Expr& arg, Binding& binding) {
  return operands(key, arg, kind, binding);
}

// f(g(p_)) takes f(g(a)) for the same g
bool inner_call(const Expr& key, const Expr& arg, Binding& binding) {
  if (!key.is(ExprKind::f) || key.name() != arg.name() || !is_pattern(key.arg())) return false;
  binding.bind(key.arg(), arg.arg());
  return true;
}

// f(p_) takes any single argument
bool whole(const Expr& key, const Expr& arg, Binding& binding) {
  if (!is_pattern(key)) return false;
  binding.bind(key, arg);
  return true;
}

Expr evaluate_body(Workspace& ws, const Expr& body, const Binding& binding) {
  Expr bound = substitute(ws, binding.parameters, binding.values, body);
  return bound ? evaluate(ws, bound) : Expr();
}

// The first entry that fits the shape and whose body evaluates, evaluated; empty if none.
Expr try_shape(Workspace& ws, const std::vector<Entry>& entries, const Expr& arg, Shape shape) {
  for (const Entry& entry : entries) {
    Binding binding;
    if (!shape(entry.key.arg(), arg, binding)) continue;
    if (Expr result = evaluate_body(ws, entry.value, binding)) return result;
  }
  return Expr();
}

// slope(x_^2, x_) := 2*x answers slope(t^2, t): the call's first argument, with every
// occurrence of the second put back as the entry's parameter, must be a stored key.
Expr try_expression_and_variable(Workspace& ws, const std::string& name,
                                 const std::vector<Entry>& entries, const Expr& arg) {
  const Expr& expression = arg.left();
  const Expr& variable = arg.right();
  for (const Entry& entry : entries) {
    const Expr& key = entry.key.arg();
    if (!key.is(ExprKind::comma) || key.left().is(ExprKind::comma)) continue;
    const Expr& parameter = key.right();
    if (!is_pattern(parameter)) continue;
    Expr generic = substitute(ws, {variable}, {parameter}, expression);
    Expr body = ws.store.lookup_value(make_f(name, make_comma(generic, parameter)));
    if (!body) continue;
    Binding binding;
    binding.bind(parameter, variable);
    if (Expr result = evaluate_body(ws, body, binding)) return result;
  }
  return Expr();
}

Expr apply_to_one(Workspace& ws, const std::vector<Entry>& entries, const Expr& arg) {
  Shape by_kind = nullptr;
  switch (arg.kind()) {
    case ExprKind::sign: by_kind = negated; break;
    case ExprKind::plus: by_kind = operation<ExprKind::plus>; break;
    case ExprKind::minus: by_kind = operation<ExprKind::minus>; break;
    case ExprKind::mult: by_kind = operation<ExprKind::mult>; break;
    case ExprKind::power: by_kind = operation<ExprKind::power>; break;
    case ExprKind::f: by_kind = inner_call; break;
    default: break;
  }
  if (by_kind) {
    if (Expr result = try_shape(ws, entries, arg, by_kind)) return result;
  }
  return try_shape(ws, entries, arg, whole);
}

// The shapes for the kind of the first of two arguments; a product whose second factor is a
// power tries the fixed-exponent shape before the plain product.
std::vector<Shape> first_argument_shapes(const Expr& first) {
  switch (first.kind()) {
    case ExprKind::plus: return {operands_then_last<ExprKind::plus>};
    case ExprKind::minus: return {operands_then_last<ExprKind::minus>};
    case ExprKind::mult:
      if (first.right().is(ExprKind::power)) {
        return {product_with_power_then_last, operands_then_last<ExprKind::mult>};
      }
      return {operands_then_last<ExprKind::mult>};
    case ExprKind::power: return {operands_then_last<ExprKind::power>};
    default: return {};
  }
}

Expr apply_to_two(Workspace& ws, const std::string& name, const std::vector<Entry>& entries,
                  const Expr& arg) {
  for (Shape shape : first_argument_shapes(arg.left())) {
    if (Expr result = try_shape(ws, entries, arg, shape)) return result;
  }
  if (Expr result = try_shape(ws, entries, arg, fixed_then_last)) return result;
  if (Expr result = try_shape(ws, entries, arg, first_then_fixed)) return result;
  if (Expr result = try_expression_and_variable(ws, name, entries, arg)) return result;
  return try_shape(ws, entries, arg, parameter_per_argument);
}

constexpr std::size_t kMostParameters = 7;

}  // namespace

Expr apply_definition(Workspace& ws, const std::string& name, const Expr& arg) {
  // A copy: evaluating a body may define or clear entries of this very function.
  std::vector<Entry> entries;
  for (const Entry* entry : ws.store.getvar.function_entries(name)) entries.push_back(*entry);
  if (entries.empty()) return Expr();

  if (!arg.is(ExprKind::comma)) return apply_to_one(ws, entries, arg);
  std::size_t count = chain_elements(arg).size();
  if (count == 2) return apply_to_two(ws, name, entries, arg);
  if (Expr result = try_shape(ws, entries, arg, fixed_then_last)) return result;
  if (count > kMostParameters) return Expr();
  return try_shape(ws, entries, arg, parameter_per_argument);
}

}  // namespace qv
