// Fuzz target: the text interface on arbitrary keys. The first byte picks the editor, the
// viewer, the line input, the file chooser, the colour choice or the menu; the next two give
// the window's size; then comes the text (up to a byte 0xFF) and after it the keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/store.h"
#include "shell/interactive_menu.h"
#include "textui/editor.h"
#include "textui/key_source.h"
#include "textui/menu_engine.h"
#include "textui/menu_loop.h"
#include "textui/text_screen.h"
#include "textui/widget_colour.h"
#include "textui/widget_file_chooser.h"
#include "textui/widget_line_input.h"
#include "textui/widget_viewer.h"

namespace {

class FuzzKeys : public qv::KeySource {
 public:
  explicit FuzzKeys(std::vector<int> codes) : codes_(std::move(codes)) {}
  int read_code() override { return next_ < codes_.size() ? codes_[next_++] : -1; }

 private:
  std::vector<int> codes_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  int widget = data[0] % 6;
  int height = 1 + data[1] % qv::TextScreen::rows;
  int width = 1 + data[2] % qv::TextScreen::cols;
  const std::uint8_t* rest = data + 3;
  const std::uint8_t* end = data + size;
  const std::uint8_t* split = std::find(rest, end, 0xFF);
  std::string text(rest, split);
  std::vector<int> codes(split == end ? end : split + 1, end);

  qv::TextScreen screen;
  FuzzKeys keys(std::move(codes));
  int frame = height > 2 && width > 2 ? 0x1E : 0;
  screen.create(2, 0x1F, static_cast<std::uint8_t>(frame), " Input ", 0, 0, height, width);
  switch (widget) {
    case 0: {
      qv::Clipboard clipboard;
      qv::EditorOptions options;
      options.file_name = "fuzz.sm";
      qv::edit_text(screen, keys, clipboard, text, options);
      break;
    }
    case 1: qv::view_text(screen, keys, text); break;
    case 2: qv::read_line_in_window(screen, keys); break;
    case 3: qv::choose_file(screen, keys, std::string(QV_SOURCE_DIR) + "/lib", "*.LI"); break;
    case 4:
      qv::choose_colour(screen, keys,
                        text.empty() ? qv::ColourTarget::text : qv::ColourTarget::frame);
      break;
    default: {
      qv::Store store;
      screen.create(1, 0x70, 0, "", 0, 0, 1, qv::TextScreen::cols);
      qv::menuloop(screen, keys, store, qv::program_menu(), 0x70,
                   [](int, int) { return qv::AfterAction::next_key; });
      break;
    }
  }
  return 0;
}
