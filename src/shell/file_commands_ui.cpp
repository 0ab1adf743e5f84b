// The File title's actions, the editing of the Input and Output windows and the one-line
// question window.
#include <filesystem>
#include <system_error>

#include "runtime/message_numbers.h"
#include "shell/interactive_files.h"
#include "shell/interactive_shell.h"
#include "textui/widget_colour.h"
#include "textui/widget_file_chooser.h"
#include "textui/widget_line_input.h"

namespace qv {

namespace {

constexpr std::uint8_t kQuestionAttr = 14;
constexpr const char* kEditorHelp = "qorvanel.hlp";

// The editor reads "\r\n" as "\n", so a file with DOS line ends is unchanged when the editor
// gives back the same text with "\n".
std::string with_unix_line_ends(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

void InteractiveShell::editfile(const std::string& name, int window_number) {
  int previous = screen_.current();
  if (!screen_.select(window_number)) return;
  TextEncoding encoding = ws_.store.preferences.encoding;
  std::string text;
  if (auto content = read_whole_file(name, encoding)) {
    text = std::move(*content);
  } else if (file_exists(name)) {
    // A file that is there but cannot be read is not shown as empty, where saving would
    // overwrite it.
    if (previous != 0) screen_.select(previous);
    return;
  } else {
    write_whole_file(name, "");
  }
  EditorOptions options;
  options.file_name = name;
  options.help_file = kEditorHelp;
  options.auto_indent = true;
  options.insert_mode = true;
  // The editor's help lies in the current directory or, as shipped, with the other help files.
  options.show_help = [this](const std::string& help) {
    showhelp(file_exists(help) ? help : help_path("help/" + help));
  };
  std::string edited;
  {
    StatusWhile status(*this, message::kEditorStatus);
    edited = edit_text(screen_, keys_, clipboard_, text, options);
  }
  if (edited != with_unix_line_ends(text) && !write_whole_file(name, edited, encoding)) {
    report_on_status_line("Could not save " + name + ": the changes are lost");
  }
  if (previous != 0) screen_.select(previous);
}

std::optional<std::string> InteractiveShell::askline(int row, const std::string& title) {
  screen_.create(window::question, kQuestionAttr, kQuestionAttr, title, row, 3, 3, 30);
  std::optional<std::string> line = read_line_in_window(screen_, keys_);
  remove_window(window::question);
  return line;
}

void InteractiveShell::replace_input_file(const std::string& name) {
  auto& entries = ws_.store.finame;
  if (!entries.empty()) entries.erase(entries.begin());
  entries.insert(entries.begin(), InputFileEntry{name, window::input});
}

void InteractiveShell::open_file() {
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error) return;
  auto show_folder = [this](const std::string& folder) {
    std::string shown = folder.ends_with('/') ? folder : folder + "/";
    screen_.create(window::list, kListTextAttr, kListFrameAttr, " Directory: " + shown + " ", 3, 3,
                   9, 77);
  };
  std::optional<std::string> chosen;
  {
    StatusWhile status(*this, message::kChooserStatus);
    chosen = browse_for_file(screen_, keys_, directory, "*.sm", show_folder);
  }
  remove_window(window::list);
  if (!chosen) return;
  replace_input_file(*chosen);
  editfile(*chosen, window::input);
}

void InteractiveShell::new_file() {
  std::optional<std::string> name = askline(4, "New Filename");
  if (!name || name->empty()) return;
  // An existing file of that name is emptied without asking; a name that cannot be created
  // does not become the input file.
  if (!write_whole_file(*name, "")) return;
  replace_input_file(*name);
  editfile(*name, window::input);
}

void InteractiveShell::copy_to_asked_name(int row, const std::string& source) {
  std::optional<std::string> target = askline(row, "Filename");
  if (!target || target->empty()) return;
  copy_whole_file(source, *target);
}

void InteractiveShell::save_input() {
  if (ws_.store.finame.empty()) return;
  copy_to_asked_name(5, ws_.store.finame.front().name);
}

void InteractiveShell::save_output() { copy_to_asked_name(6, "output"); }

void InteractiveShell::dos_shell() {
  std::optional<std::string> command = askline(7, "DOS Command");
  if (!command) return;
  services_.run_command(*command);
}

}  // namespace qv
