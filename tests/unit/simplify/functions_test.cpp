/*
 * Unit tests for the built-in function evaluator. Each test builds calls, hands each call's name
 * and argument to evaluate_function, or to reduce through the fixture's expect_reduced, and
 * compares the resulting tree with an expected tree using same_tree. A call the evaluator cannot
 * answer must come back as the identical tree, which expect_unevaluated checks. Tests change the
 * "numeric" setting with numeric() and store values in the fixture's store, and these only affect
 * calls made after them, so the order of steps inside a test matters. Faults are checked by the
 * number that fault_number reports while it runs the call in a lambda.
 */
#include "simplify/functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "simplify/numbers.h"
#include "simplify/reduce.h"
#include "support/faults.h"
#include "tree_text.h"

namespace qv {
namespace {

using test::fault_number;
using namespace testing_support;

using namespace short_constructors;
// Short helpers that keep rows readable: S wraps make_string, P wraps make_pattern, pair builds a
// comma node and list wraps its argument with make_blan, so list(pair(a, b)) is the two-element
// list [a, b].
Expr S(const char* text) { return make_string(text); }
Expr P(const char* name) { return make_pattern(name); }
// pair nests freely: pair(pair(a, b), c) is a chain of three elements, the shape that
// MapFunctionWalksTheWholeChain walks.
Expr pair(const Expr& a, const Expr& b) { return make_comma(a, b); }
Expr list(const Expr& elements) { return make_blan(elements); }

// Both row checkers call evaluate_function directly rather than reduce, so a result is compared
// exactly as the evaluator builds it, with no further simplification pass.
class BuiltinFunctions : public testing_support::SimplifierTest {
 protected:
  // Each input is a call f(name, arg); the row checks evaluate_function on it.
  void expect_evaluated(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // call.name() and call.arg() split the call node into the two inputs evaluate_function
      // takes; tree_text prints the whole call when a row fails.
      const Expr& call = row.input;
      EXPECT_TRUE(same_tree(evaluate_function(ws, call.name(), call.arg()), row.expected))
          << tree_text(call);
    }
  }
  // Calls that no row takes come back unchanged.
  void expect_unevaluated(const std::vector<Expr>& calls) {
    // The expected tree is the input call itself, so any rewrite at all, even an equivalent one,
    // fails the row.
    for (const Expr& call : calls) {
      EXPECT_TRUE(same_tree(evaluate_function(ws, call.name(), call.arg()), call))
          << tree_text(call);
    }
  }
};

// Every row here gets 1 or 0, including symbols, lists and equations, so a type test never stays
// unevaluated.
TEST_F(BuiltinFunctions, TypeTestsAnswerOneOrZeroForAnything) {
  // Storing 1 as the value of isreal(y) makes that call answer 1 while isreal(x) still answers 0,
  // because a stored value is consulted before the built-in rule.
  ws.store.set_value(fn("isreal", V("y")), I(1));
  // isinteger(12.0000001) is 1 because the whole-number check tolerates that error (see to_whole),
  // while issame and isfree given a single argument instead of a pair answer 0.
  expect_evaluated({
      {fn("issame", pair(V("x"), V("x"))), I(1)},
      {fn("issame", pair(V("x"), V("y"))), I(0)},
      {fn("issame", V("x")), I(0)},
      {fn("isodd", I(3)), I(1)},
      {fn("isodd", I(-3)), I(1)},
      {fn("isodd", I(2.5)), I(0)},
      {fn("isodd", V("x")), I(0)},
      {fn("iseven", I(4)), I(1)},
      {fn("iseven", I(2.5)), I(0)},
      {fn("isinteger", I(12.0000001)), I(1)},
      {fn("isinteger", I(2.5)), I(0)},
      {fn("isinteger", F(4, 2)), I(0)},
      {fn("isratio", F(1, 2)), I(1)},
      {fn("isratio", I(0.5)), I(0)},
      {fn("isreal", F(1, 2)), I(1)},
      {fn("isreal", I(2)), I(1)},
      {fn("isreal", C(0, 1)), I(0)},
      {fn("isreal", V("x")), I(0)},
      {fn("isreal", V("y")), I(1)},
      {fn("iscomplex", C(0, 1)), I(1)},
      {fn("iscomplex", I(1)), I(0)},
      {fn("isnumber", C(0, 1)), I(1)},
      {fn("isnumber", F(1, 2)), I(1)},
      {fn("isnumber", V("x")), I(0)},
      {fn("islist", list(I(1))), I(1)},
      {fn("islist", I(1)), I(0)},
      {fn("isfree", pair(make_plus(V("x"), I(1)), V("y"))), I(1)},
      {fn("isfree", pair(make_plus(V("x"), I(1)), V("x"))), I(0)},
      {fn("isfree", V("x")), I(0)},
      // the tests answer before any mapping over lists or equations
      {fn("isodd", list(pair(I(1), I(3)))), I(0)},
      {fn("isnumber", make_eq(I(1), I(2))), I(0)},
  });
}

TEST_F(BuiltinFunctions, RoundingSignAndMagnitude) {
  // round takes halves upward: 2.5 gives 3 but -2.5 gives -2. trunc of -2.5 gives -3 and of 2.5
  // gives 2. sign(0) gives -1, and for a complex number sign follows the real part, or the
  // imaginary part when the real part is 0: 2 - i gives 1 and 3i gives 1.
  expect_evaluated({
      {fn("round", I(2.5)), I(3)},
      {fn("round", I(-2.5)), I(-2)},
      {fn("round", I(-2.6)), I(-3)},
      {fn("trunc", I(-2.5)), I(-3)},
      {fn("trunc", I(2.5)), I(2)},
      {fn("sign", I(0)), I(-1)},
      {fn("sign", I(5)), I(1)},
      {fn("sign", F(-1, 2)), I(-1)},
      {fn("sign", F(1, 2)), I(1)},
      {fn("sign", C(0, 3)), I(1)},
      {fn("sign", C(0, -3)), I(-1)},
      {fn("sign", C(2, -1)), I(1)},
      {fn("sign", C(-2, 1)), I(-1)},
      {fn("abs", I(-3)), I(3)},
      {fn("abs", F(-1, 2)), F(1, 2)},
      {fn("abs", C(3, 4)), I(5)},
  });
  // round and trunc leave magnitudes of 1e16 and above alone. round(F(1, 2)) stays while numeric
  // is off, whereas ThroughReduce shows round(F(5, 2)) giving 3 once it is on.
  expect_unevaluated({
      fn("round", I(1e17)),
      fn("trunc", I(-1e16)),
      fn("round", F(1, 2)),
      fn("round", V("x")),
      fn("sign", V("x")),
      fn("abs", V("x")),
  });
}

TEST_F(BuiltinFunctions, FloatingFunctionsNeedNumericOn) {
  // The same eight calls are checked three times: in the fixture's starting numeric state, with
  // the numeric variable removed, and finally with numeric on.
  std::vector<Expr> calls = {fn("sin", I(1)),
                             fn("cos", I(0)),
                             fn("tan", I(1)),
                             fn("asin", I(0.5)),
                             fn("atan", I(1)),
                             fn("ln", I(2)),
                             fn("atan2", pair(I(1), I(1))),
                             fn("ln", C(0, 1))};
  expect_unevaluated(calls);
  // neither on nor off is not on
  ws.store.getvar.remove(V("numeric"));
  expect_unevaluated(calls);
  // Only "on" lets these functions produce floating results.
  numeric("on");
  // asin is checked against atan(x / sqrt(1 - x²)), and ln of a complex number is ln of its
  // magnitude plus i times its angle, so ln(-1 - i) is 0.5 ln 2 + i(atan 1 - pi). The atan2 pair
  // is (x, y) in that order: atan2(-1, 0) is the angle of the point (-1, 0), which is pi.
  expect_evaluated({
      {fn("sin", I(1)), I(0.8414709848078965)},
      {fn("cos", I(0)), I(1)},
      {fn("tan", I(1)), I(std::tan(1.0))},
      {fn("asin", I(0.5)), I(std::atan(0.5 / std::sqrt(0.75)))},
      {fn("asin", I(-0.5)), I(-std::atan(0.5 / std::sqrt(0.75)))},
      {fn("atan", I(1)), I(std::atan(1.0))},
      {fn("ln", I(2)), I(std::log(2.0))},
      {fn("ln", C(0, 1)), C(0, kPi / 2)},
      {fn("ln", C(-1, -1)), C(0.5 * std::log(2.0), std::atan(1.0) - kPi)},
      {fn("atan2", pair(I(1), I(1))), I(std::atan(1.0))},
      {fn("atan2", pair(I(-1), I(0))), I(kPi)},
      {fn("atan2", pair(I(0), I(-3))), I(3 * (kPi * 0.5) / -3)},
      // a pole of tan is only a large number
      {fn("tan", I(kPi / 2)), I(std::tan(kPi / 2))},
  });
  // asin at 1 and -1, the origin for atan2 (point_angle(0, 0) has no angle), ln(0), and symbol or
  // fraction arguments all stay unevaluated even with numeric on.
  expect_unevaluated({
      fn("asin", I(1)),
      fn("asin", I(-1)),
      fn("atan2", pair(I(0), I(0))),
      fn("atan2", pair(I(1), V("x"))),
      fn("ln", I(0)),
      fn("sin", V("x")),
      fn("sin", F(1, 2)),
  });
}

TEST_F(BuiltinFunctions, LogarithmOfANegativeNumber) {
  // i_pi is the product i*pi with pi kept as a symbol. While numeric is off, ln(-1) becomes ln(1)
  // + i*pi, with the magnitude's logarithm left as a call.
  Expr i_pi = make_mult(C(0, 1), V("pi"));
  EXPECT_TRUE(same_tree(evaluate_function(ws, "ln", I(-1)), make_plus(fn("ln", I(1)), i_pi)));
  // the next pass leaves ln(1) as it is too
  EXPECT_TRUE(same_tree(reduce(ws, fn("ln", I(-1))), make_plus(fn("ln", I(1)), i_pi)));
  // With numeric on, the magnitude's logarithm becomes a float, so ln(-2) gives log 2 + i*pi, with
  // pi still symbolic.
  numeric("on");
  EXPECT_TRUE(same_tree(evaluate_function(ws, "ln", I(-2)), make_plus(I(std::log(2.0)), i_pi)));
  // the logarithm of the magnitude is a call like any other: a stored value takes part
  numeric("off");
  // Once ln(1) has the stored value 0, the magnitude term of ln(-1) picks it up, because that term
  // is evaluated like any other call.
  ws.store.set_value(fn("ln", I(1)), I(0));
  EXPECT_TRUE(same_tree(evaluate_function(ws, "ln", I(-1)), make_plus(I(0), i_pi)));
}

// ln of a complex number too small to square is the logarithm of 0.
TEST_F(BuiltinFunctions, LogarithmOfZeroMagnitudeIsAFloatingFault) {
  numeric("on");
  // The same fault number 1030 is what checked raises for NaN in numbers_test.
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "ln", C(1e-200, 1e-200)); }), 1030);
}

TEST_F(BuiltinFunctions, ThroughReduce) {
  // Through reduce, the argument is simplified first: sign(2 - 2) sees 0 and gives -1, and type(x
  // - 1) answers "+" because the difference has already been rewritten as a sum, whereas
  // evaluate_function alone answers "-".
  expect_reduced({
      {fn("sin", I(1)), fn("sin", I(1))},
      {fn("sign", make_minus(I(2), I(2))), I(-1)},
      {fn("round", F(5, 2)), fn("round", F(5, 2))},
      {fn("type", make_minus(V("x"), I(1))), S("+")},
  });
  // With numeric on, reduce also finishes sin(1) and round(F(5, 2)): 5/2 is 2.5, which rounds up
  // to 3.
  numeric("on");
  expect_reduced({
      {fn("sin", I(1)), I(0.8414709848078965)},
      {fn("round", F(5, 2)), I(3)},
  });
}

TEST_F(BuiltinFunctions, PartsOfNumbersAndExpressions) {
  // A relation built with make_opl splits by left and right just as an equation does.
  Expr relation = make_opl(V("x"), "<", V("y"));
  // re of a plain number or of F(1, 2) returns it unchanged, and im of F(1, 2) is 0. argue returns
  // a call's argument sequence wrapped as a list, and sequence unwraps a list back into its bare
  // sequence.
  expect_evaluated({
      {fn("re", I(3)), I(3)},
      {fn("re", F(1, 2)), F(1, 2)},
      {fn("re", C(2, 3)), I(2)},
      {fn("im", C(2, 3)), I(3)},
      {fn("im", F(1, 2)), I(0)},
      {fn("left", make_eq(V("a"), V("b"))), V("a")},
      {fn("right", make_eq(V("a"), V("b"))), V("b")},
      {fn("left", relation), V("x")},
      {fn("right", relation), V("y")},
      {fn("nume", F(3, 4)), I(3)},
      {fn("deno", F(3, 4)), I(4)},
      {fn("base", make_power(V("x"), I(2))), V("x")},
      {fn("power", make_power(V("x"), I(2))), I(2)},
      {fn("argue", fn("g", pair(V("a"), V("b")))), list(pair(V("a"), V("b")))},
      {fn("sequence", list(pair(V("a"), V("b")))), pair(V("a"), V("b"))},
      // a list of equations is mapped: left takes each equation apart
      {fn("left", list(pair(make_eq(V("a"), V("b")), make_eq(V("c"), V("d"))))),
       list(pair(V("a"), V("c")))},
  });
  // Each of these calls lacks the node shape its function takes apart, so each comes back
  // unchanged; nume(3), for example, is not split.
  expect_unevaluated({fn("re", V("x")), fn("im", V("x")), fn("left", V("x")), fn("nume", I(3)),
                      fn("base", V("x")), fn("argue", V("x")), fn("sequence", V("x"))});
}

TEST_F(BuiltinFunctions, TypeOfEveryKind) {
  // type names the node kind as a string. 3e9 is "real" even though it is whole, because it does
  // not fit the 32-bit result of to_whole. A call is named by its function name followed by "()".
  expect_evaluated({
      {fn("type", I(2)), S("integer")},
      {fn("type", I(2.5)), S("real")},
      {fn("type", I(3e9)), S("real")},
      {fn("type", F(1, 2)), S("ratio")},
      {fn("type", C(0, 1)), S("complex")},
      {fn("type", V("x")), S("symbol")},
      {fn("type", S("s")), S("string")},
      {fn("type", list(I(1))), S("[]")},
      {fn("type", fn("sin", V("x"))), S("sin()")},
      {fn("type", make_opl(V("x"), "<=", V("y"))), S("<=")},
      {fn("type", make_eq(V("a"), V("b"))), S("=")},
      {fn("type", make_plus(V("x"), I(1))), S("+")},
      {fn("type", make_minus(V("x"), I(1))), S("-")},
      {fn("type", make_mult(V("x"), V("y"))), S("*")},
      {fn("type", make_power(V("x"), I(2))), S("^")},
      {fn("type", pair(V("a"), V("b"))), S(",")},
  });
  // A pattern and an indexed name have no type string, so type stays unevaluated on them.
  expect_unevaluated({fn("type", P("x")), fn("type", make_index("a", I(1)))});
}

TEST_F(BuiltinFunctions, RandomModAndDiv) {
  // twin is a fresh Workspace whose generator is expected to start where the tested one starts, so
  // each draw can be predicted.
  StringSink other_screen;
  Workspace twin{other_screen};
  for (int k = 0; k < 20; ++k) {
    Expr got = evaluate_function(ws, "random", I(10));
    // Each random(10) result is the twin's next draw shifted right by 16 bits and taken mod 10,
    // and both generators advance one step per iteration.
    EXPECT_TRUE(same_tree(got, I((twin.next_random() >> 16) % 10)));
  }
  // mod takes the sign of the dividend (-7 mod 3 is -1, 7 mod -3 is 1) and div truncates toward
  // zero (-7 div 2 is -3). The quotient 1.9e9 shows that div works near the 32-bit limit.
  expect_evaluated({
      {fn("mod", pair(I(7), I(3))), I(1)},
      {fn("mod", pair(I(-7), I(3))), I(-1)},
      {fn("mod", pair(I(7), I(-3))), I(1)},
      {fn("div", pair(I(7), I(2))), I(3)},
      {fn("div", pair(I(-7), I(2))), I(-3)},
      {fn("div", pair(I(-1.9e9), I(-1))), I(1.9e9)},
  });
  // no result for a zero or negative bound or a zero divisor: the call stays
  expect_unevaluated({
      fn("random", I(0)),
      fn("random", I(-3)),
      fn("random", I(2.5)),
      fn("mod", pair(I(5), I(0))),
      fn("div", pair(I(5), I(0))),
      fn("mod", pair(I(5.5), I(2))),
      fn("div", pair(I(5), V("x"))),
  });
  // the left-over calls did not draw from the generator
  EXPECT_EQ(ws.next_random(), twin.next_random());
}

TEST_F(BuiltinFunctions, RandomBoundOutsideSixteenBitsIsAFault) {
  // Bounds of 70000 and -40000 raise fault 1031, while 32767 still gives an integer. A negative
  // bound that large faults, although random(-3) merely stays unevaluated.
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "random", I(70000)); }), 1031);
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "random", I(-40000)); }), 1031);
  EXPECT_TRUE(evaluate_function(ws, "random", I(32767)).is(ExprKind::int_));
}

TEST_F(BuiltinFunctions, Strings) {
  // break splits after position n: break("hello", 2) is ["he", "llo"], 0 and the full length leave
  // one side empty, and 1.6 rounds to 2 rather than truncating. string output matches printf's %g
  // with six significant digits, so 1/3 gives 0.333333. number accepts trailing spaces, and an
  // overflowing value such as 1e999 saturates to kSaturation.
  expect_evaluated({
      {fn("concat", pair(S("ab"), S("cd"))), S("abcd")},
      {fn("break", pair(S("hello"), I(2))), list(pair(S("he"), S("llo")))},
      {fn("break", pair(S("hello"), I(5))), list(pair(S("hello"), S("")))},
      {fn("break", pair(S("hello"), I(0))), list(pair(S(""), S("hello")))},
      {fn("break", pair(S("hello"), I(1.6))), list(pair(S("he"), S("llo")))},
      {fn("length", S("hello")), I(5)},
      {fn("length", S("")), I(0)},
      {fn("string", I(2.5)), S("2.5")},
      {fn("string", I(3)), S("3")},
      {fn("string", I(1e20)), S("1e+20")},
      {fn("string", I(1.0 / 3)), S("0.333333")},
      {fn("number", S("2.5")), I(2.5)},
      {fn("number", S("-4")), I(-4)},
      {fn("number", S(".5e1  ")), I(5)},
      {fn("number", S("1e999")), I(kSaturation)},
  });
  // number rejects leading spaces, hex, words such as inf, an exponent with no digits and embedded
  // spaces. break at 6 on a five-letter string stays unevaluated.
  expect_unevaluated({
      fn("concat", pair(S("a"), V("b"))),
      fn("break", pair(S("hello"), I(6))),
      fn("break", pair(V("s"), I(1))),
      fn("length", V("s")),
      fn("string", V("x")),
      fn("number", S("abc")),
      fn("number", S("")),
      fn("number", S("2e")),
      fn("number", S("2 3")),
      fn("number", S(" 5")),
      fn("number", S("inf")),
      fn("number", S("0x10")),
  });
}

TEST_F(BuiltinFunctions, BreakPositionOutsideSixteenBitsIsAFault) {
  // A negative position or 70000 raises fault 1031 instead of leaving the call, unlike position 6
  // in Strings.
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "break", pair(S("hello"), I(-1))); }), 1031);
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "break", pair(S("hello"), I(70000))); }),
            1031);
  // 65535 is in range, only past the end of the text
  Expr call = fn("break", pair(S("hello"), I(65535)));
  // Passing call.arg() makes the expected tree the original call, so the row checks that 65535 is
  // treated as past the end rather than as a fault.
  EXPECT_TRUE(same_tree(evaluate_function(ws, "break", call.arg()), call));
}

TEST_F(BuiltinFunctions, MappedOverListsAndEquations) {
  Expr one_two = list(pair(I(1), I(2)));
  // A list or equation argument is mapped element by element, recursing into nested lists, but the
  // mapped calls are only built. sin(1) stays a call while numeric is not on, and an unknown
  // function g is mapped too.
  expect_evaluated({
      {fn("sin", one_two), list(pair(fn("sin", I(1)), fn("sin", I(2))))},
      {fn("sin", make_eq(V("a"), V("b"))), make_eq(fn("sin", V("a")), fn("sin", V("b")))},
      {fn("abs", list(pair(I(-1), list(I(-2))))), list(pair(I(1), list(I(2))))},
      {fn("g", one_two), list(pair(fn("g", I(1)), fn("g", I(2))))},
      // a bare sequence is not mapped
      {fn("sin", pair(I(1), I(2))), fn("sin", pair(I(1), I(2)))},
  });
  // reduce then evaluates each mapped element, since numeric is now on.
  numeric("on");
  expect_reduced({
      {fn("sin", one_two), list(pair(I(std::sin(1.0)), I(std::sin(2.0))))},
  });
}

TEST_F(BuiltinFunctions, DeeplyNestedListsEndWithStackFault) {
  Expr deep = I(1);
  for (int i = 0; i < 200000; ++i) deep = list(deep);
  // Mapping sin over 200000 nested lists goes one level deeper per list, and the test expects
  // fault 1010 from that depth.
  EXPECT_EQ(fault_number([&] { evaluate_function(ws, "sin", deep); }), 1010);
}

TEST_F(BuiltinFunctions, StoredValuesComeFirst) {
  // Stored values of calls take precedence over built-in rules: round(2.5) returns the stored
  // symbol seven instead of 3.
  ws.store.set_value(fn("sin", I(0)), I(0));
  ws.store.set_value(fn("round", I(2.5)), V("seven"));
  ws.store.set_value(fn("sin", V("a")), I(5));
  ws.store.set_value(fn("g", V("undefined")), V("caught"));
  // Mapping over an equation looks up each side separately, so sin(a) takes its stored 5 while
  // sin(b) stays a call. An unknown function on undefined gives undefined, and type(discont) gives
  // discont.
  expect_evaluated({
      {fn("sin", I(0)), I(0)},
      {fn("round", I(2.5)), V("seven")},
      {fn("sin", make_eq(V("a"), V("b"))), make_eq(I(5), fn("sin", V("b")))},
      {fn("g", V("undefined")), V("caught")},
      {fn("h", V("undefined")), V("undefined")},
      {fn("type", V("discont")), V("discont")},
  });
}

// Keys with pattern arguments are definitions for the evaluator, not values of the call.
TEST_F(BuiltinFunctions, PatternArgumentsAreNotLookedUp) {
  // The two keys made only of patterns are skipped by lookup, while the key that mixes a pattern
  // with the plain symbol y is found as an ordinary value and returns 3.
  ws.store.set_value(fn("g", P("x")), I(1));
  ws.store.set_value(fn("g", pair(P("x"), P("y"))), I(2));
  ws.store.set_value(fn("g", pair(P("x"), V("y"))), I(3));
  expect_unevaluated({fn("g", P("x")), fn("g", pair(P("x"), P("y")))});
  EXPECT_TRUE(same_tree(evaluate_function(ws, "g", pair(P("x"), V("y"))), I(3)));
}

TEST_F(BuiltinFunctions, MapFunctionWalksTheWholeChain) {
  Expr chain = pair(pair(I(-1), I(2)), I(-3));
  // map_function applies the named function to every element of a comma chain, including nested
  // pairs, and applies it directly to a lone value.
  EXPECT_TRUE(same_tree(map_function(ws, "abs", chain), pair(pair(I(1), I(2)), I(3))));
  EXPECT_TRUE(same_tree(map_function(ws, "abs", I(-4)), I(4)));
}

}  // namespace
}  // namespace qv
