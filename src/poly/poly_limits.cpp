#include "poly/poly_limits.h"

#include <algorithm>
#include <cstddef>

#include "model/expr.h"
#include "runtime/faults.h"

namespace qv {

namespace {

// Without a limit on expression memory the kernel still stops at this size.
constexpr double kKernelBytes = double(std::size_t{1} << 30);

double free_expression_memory() {
  std::size_t limit = node_byte_limit();
  if (limit == 0) return kKernelBytes;
  std::size_t used = node_bytes_in_use();
  return used >= limit ? 0.0 : std::min(kKernelBytes, double(limit - used));
}

}  // namespace

void check_polynomial_size(double terms, double bits, slong variables) {
  // A term holds its coefficient (a word, or a pointer and limbs beyond a word) and its
  // packed exponents (a word per few variables, counted as one word each to stay safe).
  double bytes_per_term = 8.0 + (bits > 62 ? bits / 8.0 + 16.0 : 0.0) + 8.0 * double(variables);
  if (terms * bytes_per_term > free_expression_memory()) raise_fault(Fault::heap_overflow);
}

}  // namespace qv
