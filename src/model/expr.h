// The expression tree: immutable nodes behind a cheap, reference-counted handle.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/expr_kinds.h"

namespace qv {

struct Node;

// A handle to an immutable node. A default-constructed handle is empty: operations that can
// have "no result" return it, and it tests false.
class Expr {
 public:
  Expr() = default;
  explicit Expr(Node* node);
  Expr(const Expr& other);
  Expr(Expr&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
  Expr& operator=(const Expr& other);
  Expr& operator=(Expr&& other) noexcept;
  ~Expr();

  explicit operator bool() const { return node_ != nullptr; }
  const Node* get() const { return node_; }

  ExprKind kind() const;
  bool is(ExprKind k) const { return node_ != nullptr && kind() == k; }
  std::size_t hash() const;

  // Field access. Each accessor is valid only for the kinds whose fields include it (named
  // beside it); Debug builds assert that.
  const std::string& name() const;            // var, pattern, string (its text), f, index
  const std::string& op() const;              // opl operator
  double value() const;                       // int
  double num() const;                         // fract numerator
  double den() const;                         // fract denominator
  double re() const;                          // complex
  double im() const;                          // complex
  std::int16_t integ_value() const;           // integ
  const std::vector<double>& coeffs() const;  // poly
  // First child: left of binary kinds, base of power and poly, operand of sign and blan,
  // argument of f, subscript of index, target of assign.
  const Expr& left() const;
  // Second child: right of binary kinds, exponent of power, value of assign.
  const Expr& right() const;
  const Expr& arg() const { return left(); }

  // A var node with this exact name.
  bool is_var(std::string_view name) const;
  // An int node with exactly this value.
  bool is_int(double v) const;
  bool is_number() const;  // int, fract or complex

  // Facts about the tree that a layer found once and keeps on its root node, which never
  // changes: bits of the layer's own meaning, all clear at first. Handles of one tree are never
  // used on two threads at once (the counts are not atomic either).
  std::uint8_t facts() const;
  void add_facts(std::uint8_t bits) const;

 private:
  // The node, after checking that its kind has `field`.
  const Node& holding(ExprField field) const;

  Node* node_ = nullptr;
};

struct Node {
  mutable std::uint32_t refs = 0;
  ExprKind kind = ExprKind::var;
  mutable std::uint8_t facts = 0;  // see Expr::facts
  std::int16_t small = 0;          // integ value
  std::size_t hash = 0;
  double x = 0.0;              // int value; fract numerator; complex real part
  double y = 0.0;              // fract denominator; complex imaginary part
  std::string text;            // names, string text, opl operator
  Expr a;                      // first child
  Expr b;                      // second child
  std::vector<double> coeffs;  // poly

  Node();
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
};

inline ExprKind Expr::kind() const {
  assert(node_);
  return node_->kind;
}
inline std::uint8_t Expr::facts() const {
  assert(node_);
  return node_->facts;
}
inline void Expr::add_facts(std::uint8_t bits) const {
  assert(node_);
  node_->facts = static_cast<std::uint8_t>(node_->facts | bits);
}
inline std::size_t Expr::hash() const {
  assert(node_);
  return node_->hash;
}
inline const Node& Expr::holding([[maybe_unused]] ExprField field) const {
  assert(node_ && has_field(node_->kind, field));
  return *node_;
}
inline const std::string& Expr::name() const { return holding(ExprField::name).text; }
inline const std::string& Expr::op() const { return holding(ExprField::op).text; }
inline double Expr::value() const { return holding(ExprField::value).x; }
inline double Expr::num() const { return holding(ExprField::num).x; }
inline double Expr::den() const { return holding(ExprField::den).y; }
inline double Expr::re() const { return holding(ExprField::re).x; }
inline double Expr::im() const { return holding(ExprField::im).y; }
inline std::int16_t Expr::integ_value() const { return holding(ExprField::integ_value).small; }
inline const std::vector<double>& Expr::coeffs() const { return holding(ExprField::coeffs).coeffs; }
inline const Expr& Expr::left() const { return holding(ExprField::left).a; }
inline const Expr& Expr::right() const { return holding(ExprField::right).b; }

// Constructors, one per kind, fields in declared order. Number constructors fold -0.0 to 0.0.
Expr make_var(std::string name);
Expr make_pattern(std::string name);
Expr make_string(std::string text);
Expr make_integ(std::int16_t v);
Expr make_int(double v);
Expr make_fract(double n, double d);
Expr make_complex(double re, double im);
Expr make_poly(Expr base, std::vector<double> coeffs);
Expr make_plus(Expr a, Expr b);
Expr make_minus(Expr a, Expr b);
Expr make_mult(Expr a, Expr b);
Expr make_divide(Expr a, Expr b);
Expr make_power(Expr base, Expr exponent);
Expr make_sign(Expr a);
Expr make_opl(Expr a, std::string op, Expr b);
Expr make_blan(Expr elements);
Expr make_f(std::string name, Expr arg);
Expr make_index(std::string name, Expr subscript);
Expr make_assign(Expr target, Expr value);
Expr make_eq(Expr a, Expr b);
Expr make_comma(Expr first, Expr rest);

// The value of one field: a name or operator is a std::string, a child an Expr, an integ value
// a std::int16_t, a real a double, the coefficients a std::vector<double>.
using ExprFieldValue = std::variant<std::int16_t, double, std::string, Expr, std::vector<double>>;

// A node of any kind from its field values in the order of fields_of(kind), for code that
// handles every kind alike. Reals are folded as by the constructors above.
Expr make_expr(ExprKind kind, std::vector<ExprFieldValue> values);

// Structural equality: same kind and equal fields; reals compare numerically.
bool expr_same(const Expr& a, const Expr& b);

// Counted node memory. Building a node past the limit ends the statement with fault 1002.
// The counters belong to the thread that builds the nodes (the interpreter thread).
std::size_t node_bytes_in_use();
void set_node_byte_limit(std::size_t limit);  // 0 means no limit
std::size_t node_byte_limit();
// The most node memory in use since the last reset.
std::size_t node_bytes_peak();
void reset_node_bytes_peak();
// Ends the statement with the memory fault when `nodes` more nodes (an estimate, as a double so
// that it cannot overflow) cannot fit under the limit: work that is bound to outgrow it stops
// before it starts.
void check_nodes_fit(double nodes);

}  // namespace qv
