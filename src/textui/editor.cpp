// The editor's key bindings. Terminals rarely send shifted arrows, and Ctrl-C is the break key,
// so blocks are marked and handled with F7/F8 and the WordStar Ctrl-K prefix instead. Ctrl-Z
// stays unbound: the terminal keeps its signals for Ctrl-C, so Ctrl-Z would suspend the
// program; undo is F9 or Ctrl-K U.
#include "textui/editor.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "textui/editor_prompt.h"
#include "textui/editor_text.h"
#include "textui/editor_view.h"
#include "textui/widget_keys.h"

namespace qv {
namespace {

constexpr int ctrl(char letter) { return letter - '@'; }

// Scan codes the editor uses beyond the shared ones.
constexpr int f3 = 61;
constexpr int f7 = 65;
constexpr int f8 = 66;
constexpr int f9 = 67;
constexpr int f10 = 68;

constexpr std::string_view block_hint =
    "^K  B begin K end L line C copy X cut V move Y delete P paste H hide I indent";

class Editor {
 public:
  Editor(TextScreen& screen, KeySource& keys, Clipboard& clipboard, const std::string& text,
         const EditorOptions& options)
      : screen_(screen),
        keys_(keys),
        clipboard_(clipboard),
        options_(options),
        window_(screen.current()),
        text_(text),
        view_(screen),
        insert_mode_(options.insert_mode),
        auto_indent_(options.auto_indent) {}

  std::string run() {
    for (;;) {
      draw();
      WidgetKey k = read_widget_key(keys_);
      if (k.is_escape() || k.is_scan(f10)) break;
      bool deleting_lines = deleting_lines_;
      deleting_lines_ = false;
      if (k.extended) {
        extended_key(k.code);
      } else if (k.is(ctrl('Y'))) {
        delete_line(deleting_lines);
      } else {
        plain_key(k.code);
      }
    }
    return text_.text();
  }

 private:
  // Messages and a found match show until the next key.
  void draw() {
    // A help viewer may have left another window in front.
    if (screen_.current() != window_) screen_.select(window_);
    view_.draw(text_, {options_.file_name, insert_mode_, auto_indent_, message_}, found_);
    message_.clear();
    found_.reset();
  }

  void extended_key(int scan) {
    int page = std::max(1, view_.text_rows() - 1);
    switch (scan) {
      case key::left: text_.left(); break;
      case key::right: text_.right(); break;
      case key::up: text_.up(); break;
      case key::down: text_.down(); break;
      case key::home: text_.line_start(); break;
      case key::end: text_.line_end(); break;
      case key::pgup:
        text_.up(page);
        view_.scroll_lines(-page, text_);
        break;
      case key::pgdn:
        text_.down(page);
        view_.scroll_lines(page, text_);
        break;
      case key::ctrl_home:
      case key::ctrl_pgup: text_.text_start(); break;
      case key::ctrl_end:
      case key::ctrl_pgdn: text_.text_end(); break;
      case key::ctrl_left: text_.word_left(); break;
      case key::ctrl_right: text_.word_right(); break;
      case key::ins: insert_mode_ = !insert_mode_; break;
      case key::del: text_.delete_char(); break;
      case key::f1: show_help(); break;
      case f3: find_again(); break;
      case f7: text_.mark_begin(); break;
      case f8: text_.mark_end(); break;
      case f9: undo(); break;
      default: break;
    }
  }

  void plain_key(int code) {
    switch (code) {
      case key::enter:
      case '\n': text_.new_line(auto_indent_); break;
      case key::backspace:
      case key::ctrl_backspace: text_.backspace(); break;
      case key::tab: text_.tab(); break;
      case ctrl('F'): find(); break;
      case ctrl('L'): find_again(); break;
      case ctrl('R'): replace(); break;
      case ctrl('G'): go_to_line(); break;
      case ctrl('U'): paste(); break;
      case ctrl('K'): block_command(); break;
      default:
        // Other control codes (Ctrl-C, the break key, among them) do nothing here.
        if (code >= ' ' && code <= 0xFF) text_.type(static_cast<char>(code), !insert_mode_);
        break;
    }
  }

  void block_command() {
    message_ = block_hint;
    draw();
    WidgetKey k = read_widget_key(keys_);
    if (k.extended || k.is_escape()) return;
    // The letter may be typed in either case or with Ctrl still held.
    int letter = k.code >= 'a' && k.code <= 'z' ? k.code - ('a' - 'A')
                 : k.code >= 1 && k.code <= 26  ? k.code + '@'
                                                : k.code;
    switch (letter) {
      case 'B': text_.mark_begin(); break;
      case 'K': text_.mark_end(); break;
      case 'L': text_.mark_line(); break;
      case 'H': text_.unmark(); break;
      case 'C':
        if (has_block()) clipboard_.text = text_.block_text();
        break;
      case 'X':
        if (has_block()) {
          clipboard_.text = text_.block_text();
          text_.delete_block();
        }
        break;
      case 'V':
        if (has_block() && !text_.move_block()) message_ = "The cursor is inside the block";
        break;
      case 'Y':
        if (has_block()) text_.delete_block();
        break;
      case 'P': paste(); break;
      case 'I': auto_indent_ = !auto_indent_; break;
      case 'U': undo(); break;
      default: break;
    }
  }

  bool has_block() {
    if (text_.block()) return true;
    message_ = "No block is marked: F7 or ^K B marks its begin, F8 or ^K K its end";
    return false;
  }

  // Lines deleted one after another gather in the clipboard, so they can be pasted together.
  void delete_line(bool gathering) {
    std::string line = text_.delete_line();
    clipboard_.text = gathering ? clipboard_.text + line : line;
    deleting_lines_ = true;
  }

  void paste() {
    if (clipboard_.text.empty()) {
      message_ = "The clipboard is empty";
      return;
    }
    text_.insert(clipboard_.text);
  }

  void undo() {
    if (!text_.undo()) message_ = "Nothing to undo";
  }

  void show_help() {
    if (options_.show_help) options_.show_help(options_.help_file);
  }

  // Asks for the text to find and goes to its first match at or after the cursor.
  void find() {
    std::optional<std::string> pattern = ask_line(screen_, keys_, "Find: ", search_);
    if (!pattern || pattern->empty()) return;
    search_ = *pattern;
    go_to_match(text_.cursor());
  }

  void find_again() {
    if (search_.empty()) {
      find();
      return;
    }
    TextPos cursor = text_.cursor();
    go_to_match({cursor.line, cursor.col + 1});
  }

  void go_to_match(TextPos from) {
    std::optional<TextPos> at = text_.find(search_, from, true);
    if (!at) {
      message_ = "Not found: " + search_;
      return;
    }
    text_.move_to(*at);
    found_ = TextRange{*at, {at->line, at->col + static_cast<int>(search_.size())}};
  }

  // Replaces from the cursor to the end of the text, asking at each match until the user
  // answers All; one undo takes back the whole replace.
  void replace() {
    std::optional<std::string> pattern = ask_line(screen_, keys_, "Replace: ", search_);
    if (!pattern || pattern->empty()) return;
    search_ = *pattern;
    std::optional<std::string> with = ask_line(screen_, keys_, "Replace with: ", replacement_);
    if (!with) return;
    replacement_ = *with;
    auto length = static_cast<int>(search_.size());
    int replaced = 0;
    bool all = false;
    TextPos from = text_.cursor();
    text_.begin_group();
    while (std::optional<TextPos> at = text_.find(search_, from, false)) {
      if (!all) {
        text_.move_to(*at);
        found_ = TextRange{*at, {at->line, at->col + length}};
        draw();
        char answer = ask_choice(screen_, keys_, "Replace this? Yes, No, All (Esc stops) ", "YNA");
        if (answer == 0) break;
        if (answer == 'N') {
          from = {at->line, at->col + 1};
          continue;
        }
        all = answer == 'A';
      }
      text_.replace(*at, length, replacement_);
      ++replaced;
      from = text_.cursor();
    }
    text_.end_group();
    message_ = std::to_string(replaced) + (replaced == 1 ? " replacement" : " replacements");
  }

  void go_to_line() {
    std::optional<std::string> answer = ask_line(screen_, keys_, "Go to line: ", "");
    if (!answer) return;
    int number = 0;
    auto [end, error] = std::from_chars(answer->data(), answer->data() + answer->size(), number);
    if (error != std::errc{} || end != answer->data() + answer->size()) {
      message_ = "Not a line number: " + *answer;
      return;
    }
    text_.go_to_line(number);
  }

  TextScreen& screen_;
  KeySource& keys_;
  Clipboard& clipboard_;
  const EditorOptions& options_;
  int window_;
  EditorText text_;
  EditorView view_;
  bool insert_mode_;
  bool auto_indent_;
  bool deleting_lines_ = false;
  std::string message_;
  std::optional<TextRange> found_;
  std::string search_;
  std::string replacement_;
};

}  // namespace

std::string edit_text(TextScreen& screen, KeySource& keys, Clipboard& clipboard,
                      const std::string& text, const EditorOptions& options) {
  return Editor(screen, keys, clipboard, text, options).run();
}

}  // namespace qv
