// A recursive-descent parser, one function per precedence level. Each level either parses or
// leaves the position where it found it; apart from the restriction on := and =, which undoes
// only its own last step, no token is ever parsed twice.
#include "parser/grammar.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "io/cp437.h"
#include "parser/number_literal.h"
#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "runtime/faults.h"
#include "runtime/message_numbers.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 23> kNoticeList = {
    "solve", "tan",   "cot",   "sec",   "csc",   "asin",  "acos", "atan",
    "acot",  "asec",  "acsc",  "sinh",  "cosh",  "tanh",  "coth", "sech",
    "csch",  "asinh", "acosh", "atanh", "acoth", "asech", "acsch"};

// A name starts with a letter or "_" and goes on with letters, digits and underscores.
bool is_name(const std::string& token) {
  if (token.empty()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    auto c = static_cast<unsigned char>(token[i]);
    bool ok = cp437::is_letter(c) || c == '_' || (i > 0 && cp437::is_digit(c));
    if (!ok) return false;
  }
  return true;
}

class Parser {
 public:
  Parser(Workspace& ws, const std::vector<std::string>& tokens) : ws_(ws), tokens_(tokens) {}

  std::size_t position() const { return pos_; }

  // A sequence or a primary read from one position is always the same, so each is read once:
  // bars and brackets that can open or close would otherwise make the reader try the same
  // stretch of tokens again and again, in time exponential in the line's length.
  Expr sequence() { return memoized(sequence_memo_, &Parser::read_sequence); }
  Expr primary() { return memoized(primary_memo_, &Parser::read_primary); }

  // sequence -> assignment { separator assignment }
  Expr read_sequence() {
    DepthGuard guard;
    Expr left = assignment();
    if (!left) return {};
    while (pos_ < tokens_.size() && ws_.store.is_separator(tokens_[pos_])) {
      std::size_t op = pos_++;
      Expr right = assignment();
      if (!right) {
        pos_ = op;
        break;
      }
      left = make_comma(left, right);
    }
    return left;
  }

 private:
  bool at(std::size_t offset, std::string_view token) const {
    return pos_ + offset < tokens_.size() && tokens_[pos_ + offset] == token;
  }

  // Steps over an operator of `width` tokens and parses its right operand with `operand`; on
  // failure the position is back at the operator, which is then left over.
  template <typename Operand>
  Expr right_operand(std::size_t width, Operand operand) {
    std::size_t op = pos_;
    pos_ += width;
    Expr right = (this->*operand)();
    if (!right) pos_ = op;
    return right;
  }

  // assignment -> relation { ":" "=" relation | "and" relation | "or" relation }
  // An assignment to an assignment or to a number is refused: the level stops before the ":".
  Expr assignment() {
    DepthGuard guard;
    Expr left = relation();
    if (!left) return {};
    for (;;) {
      std::size_t op = pos_;
      if (at(0, ":") && at(1, "=")) {
        Expr right = right_operand(2, &Parser::relation);
        if (!right) break;
        if (left.is(ExprKind::assign) || left.is(ExprKind::int_)) {
          pos_ = op;
          break;
        }
        left = make_assign(left, right);
      } else if (at(0, "and") || at(0, "or")) {
        std::string word = tokens_[pos_];
        Expr right = right_operand(1, &Parser::relation);
        if (!right) break;
        left = make_opl(left, word, right);
      } else {
        break;
      }
    }
    return left;
  }

  // relation -> sum { ("==" | "<=" | ">=" | "<>" | ">" | "<" | "=") sum }
  // a = b = c is refused: the level stops before the second "=".
  Expr relation() {
    DepthGuard guard;
    static constexpr std::array<std::string_view, 4> kTwoTokenOps = {"==", "<=", ">=", "<>"};
    Expr left = sum();
    if (!left) return {};
    for (;;) {
      std::size_t op = pos_;
      std::string_view two_token_op;
      for (std::string_view two : kTwoTokenOps) {
        if (at(0, two.substr(0, 1)) && at(1, two.substr(1, 1))) {
          two_token_op = two;
          break;
        }
      }
      if (!two_token_op.empty()) {
        Expr right = right_operand(2, &Parser::sum);
        if (!right) break;
        left = make_opl(left, std::string(two_token_op), right);
      } else if (at(0, ">") || at(0, "<")) {
        std::string single = tokens_[pos_];
        Expr right = right_operand(1, &Parser::sum);
        if (!right) break;
        left = make_opl(left, single, right);
      } else if (at(0, "=")) {
        Expr right = right_operand(1, &Parser::sum);
        if (!right) break;
        if (left.is(ExprKind::eq)) {
          pos_ = op;
          break;
        }
        left = make_eq(left, right);
      } else {
        break;
      }
    }
    return left;
  }

  // sum -> product { ("+" | "-") product }
  Expr sum() {
    DepthGuard guard;
    Expr left = product();
    if (!left) return {};
    while (at(0, "+") || at(0, "-")) {
      bool plus = at(0, "+");
      Expr right = right_operand(1, &Parser::product);
      if (!right) break;
      left = plus ? make_plus(left, right) : make_minus(left, right);
    }
    return left;
  }

  // product -> power { ("*" | "/") power }
  // int / int stays an unreduced fract; any other quotient is a product with a reciprocal.
  Expr product() {
    DepthGuard guard;
    Expr left = power();
    if (!left) return {};
    while (at(0, "*") || at(0, "/")) {
      bool times = at(0, "*");
      Expr right = right_operand(1, &Parser::power);
      if (!right) break;
      if (times) {
        left = make_mult(left, right);
      } else if (left.is(ExprKind::int_) && right.is(ExprKind::int_)) {
        left = make_fract(left.value(), right.value());
      } else {
        left = make_mult(left, make_power(right, make_int(-1)));
      }
    }
    return left;
  }

  // power -> primary { ("^" | "**") primary | "!" }
  Expr power() {
    DepthGuard guard;
    Expr left = primary();
    if (!left) return {};
    for (;;) {
      if (at(0, "^") || (at(0, "*") && at(1, "*"))) {
        Expr right = right_operand(at(0, "^") ? 1 : 2, &Parser::primary);
        if (!right) break;
        left = make_power(left, right);
      } else if (at(0, "!")) {
        ++pos_;
        left = make_f("fac", left);
      } else {
        break;
      }
    }
    return left;
  }

  // The sequence after the `open_width` tokens that open a bracket, with its closing token;
  // empty, and the position unchanged, when either is missing.
  Expr bracketed(std::size_t open_width, std::string_view close) {
    std::size_t start = pos_;
    pos_ += open_width;
    Expr inner = sequence();
    if (!inner || !at(0, close)) {
      pos_ = start;
      return {};
    }
    ++pos_;
    return inner;
  }

  void write_notice(const std::string& name) {
    if (!ws_.notices_enabled) return;
    auto before = ws_.store.message_text(message::kNoticeBefore);
    auto after = ws_.store.message_text(message::kNoticeAfter);
    if (before && after) ws_.write(*before + name + *after);
  }

  // name "(" sequence ")": sqrt, exp, a call with a notice, or an ordinary call. The bracket is
  // parsed once whichever of them applies.
  Expr call(const std::string& name) {
    Expr args = bracketed(2, ")");
    if (!args) return {};
    if (name == "sqrt") return make_power(args, make_int(0.5));
    if (name == "exp") return make_power(make_var("e"), args);
    if (in_notice_list(apply_lowercase(name))) write_notice(name);
    return make_f(name, args);
  }

  // primary -> "-" number | ("-" | "+") power | sqrt(...) | exp(...) | "(" sequence ")"
  //          | "[" sequence "]" | "|" sequence "|" | number | name'(...) | name(...)
  //          | name[...] | Q token Q | token_ | "i" | any token
  Expr read_primary() {
    DepthGuard guard;
    if (pos_ >= tokens_.size()) return {};
    const std::string& token = tokens_[pos_];

    // A sign with no operand after it is no operand at all, so the operator before it (or the
    // whole line) is left over instead of reading the sign as a name.
    if (token == "-" || token == "+") {
      if (token == "-" && pos_ + 1 < tokens_.size()) {
        if (auto v = number_value(tokens_[pos_ + 1])) {
          pos_ += 2;
          return make_int(-*v);  // -2^2 is (-2)^2
        }
      }
      ++pos_;
      Expr operand = power();
      if (!operand) {
        --pos_;
        return {};
      }
      return token == "-" ? make_sign(operand) : operand;
    }
    if (token == "(") {
      // (a, b) is not a parenthesised expression: the "(" is then read as a name.
      std::size_t start = pos_;
      if (Expr inner = bracketed(1, ")"); inner && !inner.is(ExprKind::comma)) return inner;
      pos_ = start;
    } else if (token == "[") {
      if (Expr inner = bracketed(1, "]")) return make_blan(inner);
    } else if (token == "|") {
      if (Expr inner = bracketed(1, "|")) return make_f("abs", inner);
    } else if (auto v = number_value(token)) {
      ++pos_;
      return make_int(*v);
    } else if (is_name(token)) {
      if (at(1, "'") && at(2, "(")) {
        // y'(x) -> d(y(x), x)
        if (Expr x = bracketed(3, ")")) return make_f("d", make_comma(make_f(token, x), x));
      } else if (at(1, "(")) {
        if (Expr c = call(token)) return c;
      } else if (at(1, "[")) {
        if (Expr subscript = bracketed(2, "]")) return make_index(token, subscript);
      }
    }
    if (token == "\"" && at(2, "\"")) {
      std::string text = tokens_[pos_ + 1];
      pos_ += 3;
      return make_string(std::move(text));
    }
    ++pos_;
    if (!token.empty() && token.back() == '_')
      return make_pattern(token.substr(0, token.size() - 1));
    if (token == "i") return make_complex(0, 1);
    return make_var(token);
  }

  struct Parsed {
    Expr tree;
    std::size_t end = 0;
  };
  using Memo = std::unordered_map<std::size_t, Parsed>;

  Expr memoized(Memo& memo, Expr (Parser::*read)()) {
    if (auto it = memo.find(pos_); it != memo.end()) {
      pos_ = it->second.end;
      return it->second.tree;
    }
    std::size_t start = pos_;
    Expr tree = (this->*read)();
    memo[start] = Parsed{tree, pos_};
    return tree;
  }

  Workspace& ws_;
  const std::vector<std::string>& tokens_;
  std::size_t pos_ = 0;
  Memo sequence_memo_;
  Memo primary_memo_;
};

}  // namespace

bool in_notice_list(const std::string& name) {
  return std::find(kNoticeList.begin(), kNoticeList.end(), name) != kNoticeList.end();
}

ParseResult parse_sequence(Workspace& ws, const std::vector<std::string>& tokens) {
  Parser parser(ws, tokens);
  Expr tree = parser.sequence();
  return {tree, tree ? parser.position() : 0};
}

}  // namespace qv
