/*
 * Builds and owns expression nodes: each make_ function allocates a Node through new_node, which
 * checks the thread's byte limit, fills its fields and passes it to finish, which stores a hash
 * mixed from the kind and each field in fields_of order. Expr handles count references on the
 * node, and the last one to let go hands it to release, which frees whole trees without recursing.
 * Children's hashes are read from their stored values, so expr_same can reject on kind or hash
 * before comparing fields. The counters, the limit and the release queue are all per thread.
 */
#include "model/expr.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <span>
#include <utility>

#include "runtime/faults.h"

namespace qv {

namespace {

// Bytes held by live nodes, the limit new_node enforces (0 for none), and the highest usage since
// reset_node_bytes_peak; Node's constructor and destructor keep the first and third current.
thread_local std::size_t t_node_bytes = 0;
thread_local std::size_t t_node_limit = 0;
thread_local std::size_t t_node_peak = 0;

// Dropping the last handle of a deep tree must not recurse once per level, or a long chain
// would exhaust the stack while it is being freed. Nodes whose count reaches zero while a
// release is already running are queued here and deleted by the outermost release.
thread_local std::vector<Node*> t_dead;
thread_local bool t_releasing = false;

// Deleting a node runs the destructors of its child handles, which call back here; with
// t_releasing set they only queue the child, so the outer loop frees a tree of any depth at
// constant stack depth.
void release(Node* node) {
  t_dead.push_back(node);
  if (t_releasing) return;
  t_releasing = true;
  while (!t_dead.empty()) {
    Node* n = t_dead.back();
    t_dead.pop_back();
    delete n;  // its children's handles queue them here
  }
  t_releasing = false;
}

std::size_t mix(std::size_t h, std::size_t v) {
  // boost-style combine with a 64-bit golden-ratio constant
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

std::size_t hash_real(double v) {
  if (v == 0.0) v = 0.0;  // numerically equal reals hash alike
  // Every NaN hashes to the same value, whatever its payload bits.
  if (std::isnan(v)) return 0x7ff8;
  // The bits of small whole numbers differ only at the top, which the combining shifts lose;
  // the splitmix64 finaliser spreads them (std::hash of an integer is the integer itself).
  std::uint64_t z = std::bit_cast<std::uint64_t>(v);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<std::size_t>(z ^ (z >> 31));
}

double fold_zero(double v) { return v + 0.0; }  // -0.0 + 0.0 is +0.0

// True except for -0.0; used only in asserts to check that a real was folded before it is hashed.
[[maybe_unused]] bool folded(double v) { return v != 0.0 || !std::signbit(v); }

Node* new_node(ExprKind kind) {
  // The check runs before allocation and counts the node about to be made: with 128-byte nodes,
  // 900 bytes in use and a limit of 1000, 900 + 128 exceeds 1000 and the fault is raised.
  if (t_node_limit != 0 && t_node_bytes + sizeof(Node) > t_node_limit) {
    raise_fault(Fault::heap_overflow);
  }
  Node* n = new Node;
  n->kind = kind;
  return n;
}

// Mixes one field into the hash, checking on the way what every node of a kind with that field
// must satisfy.
std::size_t mix_field(std::size_t h, const Node* n, ExprField field) {
  // Children contribute their stored hashes, so hashing a node costs only its own fields, and both
  // children must already be set when finish runs.
  switch (field) {
    case ExprField::name:
    case ExprField::op: return mix(h, std::hash<std::string>{}(n->text));
    case ExprField::integ_value: return mix(h, static_cast<std::size_t>(n->small));
    case ExprField::value:
    case ExprField::num:
    case ExprField::re: assert(folded(n->x)); return mix(h, hash_real(n->x));
    case ExprField::den:
    case ExprField::im: assert(folded(n->y)); return mix(h, hash_real(n->y));
    case ExprField::coeffs:
      for (double c : n->coeffs) {
        assert(folded(c));
        h = mix(h, hash_real(c));
      }
      return h;
    case ExprField::left: assert(n->a); return mix(h, n->a.hash());
    case ExprField::right: assert(n->b); return mix(h, n->b.hash());
  }
  return h;
}

Expr finish(Node* n) {
  // Seeding with the kind keeps apart kinds with the same fields, such as a var and a pattern with
  // the same name.
  std::size_t h = static_cast<std::size_t>(n->kind) * 0x100000001b3ULL;
  for (ExprField field : fields_of(n->kind)) h = mix_field(h, n, field);
  n->hash = h;
  // The handle adds one reference to the node.
  return Expr(n);
}

Expr make_text(ExprKind kind, std::string text) {
  Node* n = new_node(kind);
  n->text = std::move(text);
  return finish(n);
}

Expr make_binary(ExprKind kind, Expr a, Expr b) {
  Node* n = new_node(kind);
  n->a = std::move(a);
  n->b = std::move(b);
  return finish(n);
}

Expr make_unary(ExprKind kind, Expr a) {
  Node* n = new_node(kind);
  n->a = std::move(a);
  return finish(n);
}

Expr make_named(ExprKind kind, std::string name, Expr a) {
  Node* n = new_node(kind);
  n->text = std::move(name);
  n->a = std::move(a);
  return finish(n);
}

// std::get throws std::bad_variant_access when the value holds another type than the field needs;
// make_expr relies on that.
void set_field(Node* n, ExprField field, ExprFieldValue value) {
  switch (field) {
    case ExprField::name:
    case ExprField::op: n->text = std::get<std::string>(std::move(value)); break;
    case ExprField::integ_value: n->small = std::get<std::int16_t>(value); break;
    case ExprField::value:
    case ExprField::num:
    case ExprField::re: n->x = fold_zero(std::get<double>(value)); break;
    case ExprField::den:
    case ExprField::im: n->y = fold_zero(std::get<double>(value)); break;
    case ExprField::coeffs:
      n->coeffs = std::get<std::vector<double>>(std::move(value));
      for (double& c : n->coeffs) c = fold_zero(c);
      break;
    case ExprField::left: n->a = std::get<Expr>(std::move(value)); break;
    case ExprField::right: n->b = std::get<Expr>(std::move(value)); break;
  }
}

bool same_field(const Node* a, const Node* b, ExprField field) {
  switch (field) {
    case ExprField::name:
    case ExprField::op: return a->text == b->text;
    case ExprField::integ_value: return a->small == b->small;
    case ExprField::value:
    case ExprField::num:
    // Reals compare with ==, so a NaN field matches no field of another node.
    case ExprField::re: return a->x == b->x;
    case ExprField::den:
    case ExprField::im: return a->y == b->y;
    case ExprField::coeffs: return a->coeffs == b->coeffs;
    case ExprField::left: return expr_same(a->a, b->a);
    case ExprField::right: return expr_same(a->b, b->b);
  }
  return false;
}

}  // namespace

// Counting in the constructor and destructor covers every Node, however it is made or freed.
Node::Node() {
  t_node_bytes += sizeof(Node);
  t_node_peak = std::max(t_node_peak, t_node_bytes);
}
Node::~Node() { t_node_bytes -= sizeof(Node); }

Expr::Expr(Node* node) : node_(node) {
  if (node_) ++node_->refs;
}
Expr::Expr(const Expr& other) : node_(other.node_) {
  if (node_) ++node_->refs;
}
// The new node gains its reference before the old one loses its own, so assigning a handle to
// itself, or to a child of the node it holds (as rest = rest.left() does), never frees the node it
// is about to hold.
Expr& Expr::operator=(const Expr& other) {
  if (other.node_) ++other.node_->refs;
  Node* old = node_;
  node_ = other.node_;
  if (old && --old->refs == 0) release(old);
  return *this;
}
// Self-move is skipped; otherwise the source is left empty and the old node loses one reference.
Expr& Expr::operator=(Expr&& other) noexcept {
  if (this != &other) {
    Node* old = node_;
    node_ = other.node_;
    other.node_ = nullptr;
    if (old && --old->refs == 0) release(old);
  }
  return *this;
}
Expr::~Expr() {
  if (node_ && --node_->refs == 0) release(node_);
}

bool Expr::is_var(std::string_view name) const {
  return node_ && node_->kind == ExprKind::var && node_->text == name;
}
bool Expr::is_int(double v) const {
  return node_ && node_->kind == ExprKind::int_ && node_->x == v;
}
bool Expr::is_number() const {
  return node_ && (node_->kind == ExprKind::int_ || node_->kind == ExprKind::fract ||
                   node_->kind == ExprKind::complex);
}

Expr make_var(std::string name) { return make_text(ExprKind::var, std::move(name)); }
Expr make_pattern(std::string name) { return make_text(ExprKind::pattern, std::move(name)); }
Expr make_string(std::string text) { return make_text(ExprKind::string, std::move(text)); }
Expr make_integ(std::int16_t v) {
  Node* n = new_node(ExprKind::integ);
  n->small = v;
  return finish(n);
}
Expr make_int(double v) {
  Node* n = new_node(ExprKind::int_);
  n->x = fold_zero(v);
  return finish(n);
}
Expr make_fract(double num, double den) {
  Node* n = new_node(ExprKind::fract);
  n->x = fold_zero(num);
  n->y = fold_zero(den);
  return finish(n);
}
Expr make_complex(double re, double im) {
  Node* n = new_node(ExprKind::complex);
  n->x = fold_zero(re);
  n->y = fold_zero(im);
  return finish(n);
}
Expr make_poly(Expr base, std::vector<double> coeffs) {
  Node* n = new_node(ExprKind::poly);
  n->a = std::move(base);
  for (double& c : coeffs) c = fold_zero(c);
  n->coeffs = std::move(coeffs);
  return finish(n);
}
Expr make_plus(Expr a, Expr b) { return make_binary(ExprKind::plus, std::move(a), std::move(b)); }
Expr make_minus(Expr a, Expr b) { return make_binary(ExprKind::minus, std::move(a), std::move(b)); }
Expr make_mult(Expr a, Expr b) { return make_binary(ExprKind::mult, std::move(a), std::move(b)); }
Expr make_divide(Expr a, Expr b) {
  return make_binary(ExprKind::divide, std::move(a), std::move(b));
}
Expr make_power(Expr base, Expr exponent) {
  return make_binary(ExprKind::power, std::move(base), std::move(exponent));
}
Expr make_sign(Expr a) { return make_unary(ExprKind::sign, std::move(a)); }
// Fields are set directly, so their order here does not matter; the hash still follows fields_of,
// which puts op between the children.
Expr make_opl(Expr a, std::string op, Expr b) {
  Node* n = new_node(ExprKind::opl);
  n->a = std::move(a);
  n->text = std::move(op);
  n->b = std::move(b);
  return finish(n);
}
Expr make_blan(Expr elements) { return make_unary(ExprKind::blan, std::move(elements)); }
Expr make_f(std::string name, Expr arg) {
  return make_named(ExprKind::f, std::move(name), std::move(arg));
}
Expr make_index(std::string name, Expr subscript) {
  return make_named(ExprKind::index, std::move(name), std::move(subscript));
}
Expr make_assign(Expr target, Expr value) {
  return make_binary(ExprKind::assign, std::move(target), std::move(value));
}
Expr make_eq(Expr a, Expr b) { return make_binary(ExprKind::eq, std::move(a), std::move(b)); }
Expr make_comma(Expr first, Expr rest) {
  return make_binary(ExprKind::comma, std::move(first), std::move(rest));
}

Expr make_expr(ExprKind kind, std::vector<ExprFieldValue> values) {
  std::span<const ExprField> fields = fields_of(kind);
  assert(values.size() == fields.size());
  Node* n = new_node(kind);
  // owner raises refs to 1 so that a throw from set_field frees the node; finish adds a second
  // handle, and owner's destruction on return leaves the result at 1.
  Expr owner(n);  // frees the node if a value has the wrong type
  for (std::size_t i = 0; i < fields.size(); ++i) set_field(n, fields[i], std::move(values[i]));
  return finish(n);
}

bool expr_same(const Expr& a, const Expr& b) {
  const Node* x = a.get();
  const Node* y = b.get();
  // Identical nodes are equal without a walk; differing hashes prove a difference cheaply, because
  // equal fields always give equal hashes.
  if (x == y) return true;
  if (!x || !y) return false;
  if (x->kind != y->kind || x->hash != y->hash) return false;
  // same_field calls expr_same for each child, so the comparison recurses one level per tree level
  // under this guard.
  DepthGuard guard;
  for (ExprField field : fields_of(x->kind)) {
    if (!same_field(x, y, field)) return false;
  }
  return true;
}

std::size_t node_bytes_in_use() { return t_node_bytes; }
void set_node_byte_limit(std::size_t limit) { t_node_limit = limit; }
std::size_t node_byte_limit() { return t_node_limit; }
std::size_t node_bytes_peak() { return t_node_peak; }
// Resets to current usage, not to zero, so the next peak reads at least what is live now.
void reset_node_bytes_peak() { t_node_peak = t_node_bytes; }

void check_nodes_fit(double nodes) {
  if (t_node_limit == 0) return;
  // When usage already exceeds the limit, free space counts as 0 instead of wrapping the unsigned
  // subtraction.
  double free_bytes = t_node_bytes >= t_node_limit ? 0.0 : double(t_node_limit - t_node_bytes);
  // The negated <= also faults when the estimate is NaN; with 0 free bytes any positive estimate
  // faults, while 0 nodes passes.
  if (!(nodes * double(sizeof(Node)) <= free_bytes)) raise_fault(Fault::heap_overflow);
}

}  // namespace qv
