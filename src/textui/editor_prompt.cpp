/*
 * Both prompts draw on the window's top row through show_question() and loop over keys until an
 * answer is settled. ask_line edits a string answer, and ask_choice accepts one letter from a
 * given set.
 */
#include "textui/editor_prompt.h"

#include <algorithm>

#include "textui/editor_view.h"
#include "textui/widget_keys.h"

namespace qv {
namespace {

void show_question(TextScreen& screen, std::string_view question, std::string_view answer) {
  int width = screen.inner_width();
  std::string text = " " + std::string(question);
  // A long answer scrolls so that its end, where the cursor is, stays in sight.
  auto room = static_cast<std::size_t>(std::max(1, width - static_cast<int>(text.size()) - 1));
  if (answer.size() > room) answer.remove_prefix(answer.size() - room);
  text += answer;
  screen.field_text(0, 0, width, text);
  screen.field_attr(0, 0, width, editor_highlight(screen.text_attr()));
  screen.set_cursor(0, static_cast<int>(text.size()));
}

}  // namespace

std::optional<std::string> ask_line(TextScreen& screen, KeySource& keys, std::string_view question,
                                    std::string initial) {
  std::string answer = std::move(initial);
  bool first_key = true;
  for (;;) {
    show_question(screen, question, answer);
    WidgetKey k = read_widget_key(keys);
    if (k.is_escape()) return std::nullopt;
    if (k.is(key::enter) || k.is('\n')) return answer;
    if (k.is(key::backspace) || k.is(key::ctrl_backspace)) {
      if (!answer.empty()) answer.pop_back();
    } else if (k.is_char()) {
      // Only the very first key can replace `initial`; a Backspace or a non-character key first
      // means later typing appends to the offered text.
      if (first_key) answer.clear();
      answer += static_cast<char>(k.code);
    }
    first_key = false;
  }
}

char ask_choice(TextScreen& screen, KeySource& keys, std::string_view question,
                std::string_view answers) {
  for (;;) {
    show_question(screen, question, "");
    WidgetKey k = read_widget_key(keys);
    if (k.is_escape()) return 0;
    // Extended keys and bytes outside 'A'..'z' are ignored rather than ending the question;
    // lower-case letters fold to upper case before the lookup.
    if (k.extended || k.code < 'A' || k.code > 'z') continue;
    char letter = static_cast<char>(k.code >= 'a' ? k.code - ('a' - 'A') : k.code);
    if (answers.find(letter) != std::string_view::npos) return letter;
  }
}

}  // namespace qv
