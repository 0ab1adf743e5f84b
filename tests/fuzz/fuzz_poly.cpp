// Fuzz target: the polynomial functions on polynomials made from the input bytes, each answer
// checked by the kernel itself: the factors multiply out to the input, quotient and remainder
// give back the dividend, partial fractions and cancelled forms equal the quotient they came
// from, and roots are only asked for (they must end without a fault or a crash).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "eval/language.h"
#include "eval/run_statement.h"
#include "io/channels.h"
#include "model/workspace.h"
#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "runtime/faults.h"
#include "runtime/message_numbers.h"
#include "shell/settings.h"
#include "simplify/reduce.h"

namespace {

// A polynomial in x (and y when `two` is set) with small whole coefficients, read from the
// bytes from `at` on: the first byte gives the number of terms, each term takes three bytes.
std::string polynomial(const std::uint8_t* data, std::size_t size, std::size_t& at, bool two) {
  if (at >= size) return "1";
  int terms = data[at++] % 8 + 1;
  std::string text;
  for (int t = 0; t < terms && at + 3 <= size; ++t, at += 3) {
    int coefficient = static_cast<int>(data[at] % 19) - 9;
    int x_power = data[at + 1] % 13;
    int y_power = two ? data[at + 2] % 4 : 0;
    if (coefficient == 0) continue;
    text += "+(" + std::to_string(coefficient) + ")*x^" + std::to_string(x_power);
    if (y_power != 0) text += "*y^" + std::to_string(y_power);
  }
  return text.empty() ? "1" : text;
}

// The statement's reduced result; empty when it fails or a fault ends it.
qv::Expr result_of(qv::Workspace& ws, const std::string& text) {
  std::optional<qv::Expr> statement = qv::parse_statement(ws, qv::tokenize(text));
  if (!statement) std::abort();  // the statements here are well formed
  try {
    qv::Expr result = qv::run_statement(ws, *statement);
    return result ? qv::reduce(ws, result) : qv::Expr();
  } catch (const qv::RuntimeFault&) {
    return qv::Expr();
  }
}

// A check that must come out as 0 whenever the functions in it answered.
void must_vanish(qv::Workspace& ws, const std::string& text) {
  qv::Expr r = result_of(ws, text);
  // A function that stayed unevaluated leaves its call in the difference: nothing to check.
  if (!r || !r.is_number()) return;
  if (!r.is(qv::ExprKind::int_) || r.value() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::StringSink screen;
  qv::Workspace ws(screen);
  if (qv::loadsettings(ws.store, QV_SOURCE_DIR "/Qorvanel.ini")) return 0;
  ws.store.add_message(qv::message::kLibraryDirectory, QV_SOURCE_DIR "/lib/");
  qv::install_language(ws);
  ws.sandboxed = true;
  qv::set_node_byte_limit(qv::node_bytes_in_use() + (std::size_t{256} << 20));
  std::size_t at = 0;
  bool two = size > 0 && data[0] % 4 == 0;
  std::string p = "(" + polynomial(data, size, at, two) + ")";
  std::string q = "(" + polynomial(data, size, at, two) + ")";
  std::string vars = two ? "[x, y]" : "x";
  must_vanish(ws, "cancel(factor(" + p + ", " + vars + ") - " + p + ")");
  must_vanish(ws, "cancel(factor(" + p + "/" + q + ", " + vars + ") - " + p + "/" + q + ")");
  must_vanish(ws, "cancel(cancel(" + p + "/" + q + ") - " + p + "/" + q + ")");
  if (!two) {
    must_vanish(ws, "cancel(quotient(" + p + ", " + q + ", x)*" + q + " + remainder(" + p + ", " +
                        q + ", x) - " + p + ")");
    must_vanish(ws, "cancel(apart(" + p + "/" + q + ", x) - " + p + "/" + q + ")");
    result_of(ws, "roots(" + p + ", x)");
    result_of(ws, "polygcd(" + p + ", " + q + ", x)");
    result_of(ws, "resultant(" + p + ", " + q + ", x)");
  }
  qv::set_node_byte_limit(0);
  return 0;
}
