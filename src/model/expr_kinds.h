// The node kinds of the expression tree and the fields each holds, listed once. The enums, the
// names of the structure notation and every operation that must handle all kinds (hashing,
// equality, the structure writer and reader, the accessors' checks) are generated from these
// lists, so a new kind is one row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// X(shape, its fields in declared order): the field lists that kinds share
#define QV_EXPR_SHAPES(X)          \
  X(text, name)                    \
  X(small, integ_value)            \
  X(real, value)                   \
  X(ratio, num, den)               \
  X(complex_pair, re, im)          \
  X(base_and_coeffs, left, coeffs) \
  X(unary, left)                   \
  X(binary, left, right)           \
  X(relation, left, op, right)     \
  X(named, name, left)

// X(enumerator, name written by the structure notation, shape)
#define QV_EXPR_KINDS(X)              \
  X(var, "var", text)                 \
  X(pattern, "pattern", text)         \
  X(string, "string", text)           \
  X(integ, "integ", small)            \
  X(int_, "int", real)                \
  X(fract, "fract", ratio)            \
  X(complex, "complex", complex_pair) \
  X(poly, "poly", base_and_coeffs)    \
  X(plus, "plus", binary)             \
  X(minus, "minus", binary)           \
  X(mult, "mult", binary)             \
  X(divide, "divide", binary)         \
  X(power, "power", binary)           \
  X(sign, "sign", unary)              \
  X(opl, "opl", relation)             \
  X(blan, "blan", unary)              \
  X(f, "f", named)                    \
  X(index, "index", named)            \
  X(assign, "assign", binary)         \
  X(eq, "eq", binary)                 \
  X(comma, "comma", binary)

namespace qv {

// The fields a node can hold; each is read by the Expr accessor of the same name.
enum class ExprField : std::uint8_t {
  name,         // string: a name, or the text of a string node
  op,           // string: the operator of a relation
  value,        // real
  num,          // real: numerator
  den,          // real: denominator
  re,           // real: real part
  im,           // real: imaginary part
  integ_value,  // 16-bit integer
  coeffs,       // list of reals
  left,         // Expr: the first child
  right,        // Expr: the second child
};

enum class ExprKind : std::uint8_t {
#define QV_KIND_ENUM(id, label, shape) id,
  QV_EXPR_KINDS(QV_KIND_ENUM)
#undef QV_KIND_ENUM
};

inline constexpr int kExprKindCount = 0
#define QV_KIND_COUNT(id, label, shape) +1
    QV_EXPR_KINDS(QV_KIND_COUNT)
#undef QV_KIND_COUNT
    ;
static_assert(kExprKindCount == 21, "the tree has 21 node kinds");

namespace expr_shape_fields {
using enum ExprField;
#define QV_SHAPE_FIELDS(shape, ...) inline constexpr ExprField shape[] = {__VA_ARGS__};
QV_EXPR_SHAPES(QV_SHAPE_FIELDS)
#undef QV_SHAPE_FIELDS
}  // namespace expr_shape_fields

inline constexpr std::span<const ExprField> kKindFields[] = {
#define QV_KIND_FIELDS(id, label, shape) expr_shape_fields::shape,
    QV_EXPR_KINDS(QV_KIND_FIELDS)
#undef QV_KIND_FIELDS
};
static_assert(std::size(kKindFields) == kExprKindCount);

inline constexpr std::string_view kKindNames[] = {
#define QV_KIND_NAME(id, label, shape) label,
    QV_EXPR_KINDS(QV_KIND_NAME)
#undef QV_KIND_NAME
};
static_assert(std::size(kKindNames) == kExprKindCount);

// The name of a kind as the structure notation writes it ("int" for ExprKind::int_).
constexpr std::string_view kind_name(ExprKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The fields of a kind in declared order: the order of the structure notation.
constexpr std::span<const ExprField> fields_of(ExprKind kind) {
  return kKindFields[static_cast<int>(kind)];
}

constexpr bool has_field(ExprKind kind, ExprField field) {
  for (ExprField f : fields_of(kind)) {
    if (f == field) return true;
  }
  return false;
}

// The most fields any kind has.
inline constexpr std::size_t kMaxExprFields = [] {
  std::size_t most = 0;
  for (std::span<const ExprField> fields : kKindFields) {
    if (fields.size() > most) most = fields.size();
  }
  return most;
}();

}  // namespace qv
