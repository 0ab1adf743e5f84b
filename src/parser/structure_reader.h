// Reading the structure notation: a node's kind name followed by its fields in parentheses,
// the form the result writer prints (plus(var("x"),int(1)), poly(var("x"),[1,2])). The
// settings file uses it for expressions, and its entries share the same argument forms.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/expr.h"

namespace qv {

// Text that is not valid structure notation; the message says why in plain words.
class StructureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The forms a field of a node, or an argument of a settings entry, can take.
enum class FieldForm {
  integer,     // 16-bit, decimal, optional sign
  real,        // decimal notation, optional exponent
  string,      // in double quotes, escapes \" \\ \n \t
  symbol,      // a bare word
  expression,  // structure notation
  real_list,   // reals in square brackets
};

// What a list of forms asks for, in words: "an integer and a string",
// "two integers, a symbol and two integers".
std::string describe_forms(std::span<const FieldForm> forms);

// A text for messages: in double quotes, unprintable bytes as \xNN, shortened when long.
std::string quote_for_message(std::string_view text);

// A cursor over one line of text. Blanks (spaces and tabs) may stand between any two tokens.
class StructureScanner {
 public:
  static constexpr int kEnd = -1;

  explicit StructureScanner(std::string_view text) : text_(text) {}

  // The next byte after blanks (0 to 255), or kEnd when nothing is left.
  int peek();
  bool at_end() { return peek() == kEnd; }
  // Consumes the next byte after blanks when it is `c`.
  bool accept(char c);
  // A letter or "_" followed by letters, digits and "_"; empty, consuming nothing, when the
  // next token is not a word.
  std::string read_word();
  // Whether a number starts here: a digit, or a sign or "." followed by one.
  bool at_number();
  // A decimal number; `integral` tells whether it had neither a fraction nor an exponent.
  std::string read_number(bool& integral);
  // A string in double quotes, the opening quote next, with its escapes replaced.
  std::string read_string();
  // The next token in words, for messages: "the end of the line", "\"(\"", "byte 0x00".
  std::string describe_next();

 private:
  void skip_blanks();

  std::string_view text_;
  std::size_t pos_ = 0;
};

using FieldValue = ExprFieldValue;

// Reads "(" fields ")" of the given forms for `owner` (a node kind or an entry kind, named in
// messages). The values come in the order of `forms`; a symbol or string is a std::string.
std::vector<FieldValue> read_fields(StructureScanner& in, std::string_view owner,
                                    std::span<const FieldForm> forms);

// Reads one expression at the cursor.
Expr read_structure(StructureScanner& in);
// Reads a text that holds exactly one expression.
Expr read_structure(std::string_view text);

}  // namespace qv
