#include "shell/console_input.h"

#include "io/cp437.h"

namespace qv {

namespace {

struct LineShape {
  std::size_t code_end;  // where a comment starts, else the line's length
  int depth_change;      // brackets opened minus brackets closed
};

// Walks the line as the tokenizer does: blanks between tokens, "#" at the start of a token
// ends the line, and a double quote right after the previous token starts a string that runs
// to the next double quote. Brackets are one-character tokens and no longer token holds a
// bracket, a "#" or a double quote, so a character at a time finds the same places.
LineShape shape_of(std::string_view line) {
  line = line.substr(0, line.find('\0'));  // the tokenizer's text ends at a NUL byte
  int depth = 0;
  std::size_t pos = 0;
  for (;;) {
    std::size_t start = pos;
    while (start < line.size() && cp437::is_blank(static_cast<unsigned char>(line[start]))) {
      ++start;
    }
    if (start == line.size() || line[start] == '#') return {start, depth};
    if (line[pos] == '"') {
      std::size_t close = line.find('"', pos + 1);
      if (close != std::string_view::npos) {
        pos = close + 1;
        continue;
      }
    }
    char c = line[start];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    pos = start + 1;
  }
}

}  // namespace

void StatementGatherer::add(std::string_view line) {
  LineShape shape = shape_of(line);
  // After a comma the lines join as in statement files; inside brackets a blank keeps the
  // last token of one line apart from the first of the next.
  if (started_ && !ends_with_comma_) text_ += ' ';
  text_ += line.substr(0, shape.code_end);
  depth_ += shape.depth_change;
  ends_with_comma_ = !line.empty() && line.back() == ',';
  started_ = true;
}

std::string StatementGatherer::take() {
  std::string statement = std::move(text_);
  *this = StatementGatherer();
  return statement;
}

}  // namespace qv
