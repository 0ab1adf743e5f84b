// The full-screen text editor of the Input and Output windows.
#pragma once

#include <functional>
#include <string>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Cut and copied text, shared by every editor of one program so a result copied in the Output
// window can be pasted into the Input window.
struct Clipboard {
  std::string text;
};

struct EditorOptions {
  std::string file_name;  // shown in the header
  std::string help_file;  // shown by F1
  bool auto_indent = true;
  bool insert_mode = true;
  // Shows a help file; the interface supplies its help viewer. Without one F1 does nothing.
  std::function<void(const std::string& help_file)> show_help;
};

// Edits `text` in the current window until the user leaves the editor and returns the edited
// text. Lines end in "\n" inside the editor; "\r\n" in the given text is read as "\n".
std::string edit_text(TextScreen& screen, KeySource& keys, Clipboard& clipboard,
                      const std::string& text, const EditorOptions& options);

}  // namespace qv
