// The lines of one statement typed at the line console.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Gathers typed lines into one statement. A statement goes on to the next line while a round
// or square bracket is open, or when its line ends with a comma (as in statement files).
// Comments end where the tokenizer ends them; a comment is not carried into the joined text,
// where it would hide the lines after it.
class StatementGatherer {
 public:
  // Adds a typed line (code page 437, without its line end).
  void add(std::string_view line);
  // Whether lines have been added since the last take().
  bool started() const { return started_; }
  // Whether the statement is complete: no bracket left open and no comma at the end.
  bool complete() const { return started_ && depth_ <= 0 && !ends_with_comma_; }
  // The statement as one line; the gatherer starts afresh.
  std::string take();

 private:
  std::string text_;
  int depth_ = 0;
  bool ends_with_comma_ = false;
  bool started_ = false;
};

}  // namespace qv
