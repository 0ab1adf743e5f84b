// The node kinds of the expression tree, listed once. Every table that must cover all kinds
// (the enum, the names of the structure notation) is generated from this list.
#pragma once

// X(enumerator, name written by the structure notation)
#define QV_EXPR_KINDS(X) \
  X(var, "var")          \
  X(pattern, "pattern")  \
  X(string, "string")    \
  X(integ, "integ")      \
  X(int_, "int")         \
  X(fract, "fract")      \
  X(complex, "complex")  \
  X(poly, "poly")        \
  X(plus, "plus")        \
  X(minus, "minus")      \
  X(mult, "mult")        \
  X(divide, "divide")    \
  X(power, "power")      \
  X(sign, "sign")        \
  X(opl, "opl")          \
  X(blan, "blan")        \
  X(f, "f")              \
  X(index, "index")      \
  X(assign, "assign")    \
  X(eq, "eq")            \
  X(comma, "comma")
