// Reading .jhf files: each glyph is a 5-column number, a 3-column count of coordinate pairs, then
// the pairs as letters ('R' is 0); the first pair holds the left and right edges and " R" lifts
// the pen. A long glyph may go on over the next line.
#include "graphics/font_hershey.h"

#include <array>
#include <charconv>

namespace qv {

namespace {

constexpr unsigned char kFirstCharacter = ' ';

// Mapped by style: triplex, small, sans-serif, gothic, script, simplex, triplex script,
// complex and european.
constexpr std::array<StrokeFontName, 9> kFonts{{
    {"trip", "rowmant"},
    {"litt", "futural"},
    {"sans", "futuram"},
    {"goth", "gothiceng"},
    {"scri", "scripts"},
    {"simp", "rowmans"},
    {"tscr", "scriptc"},
    {"lcom", "rowmand"},
    {"euro", "timesr"},
}};

int coordinate(char c) { return static_cast<int>(c) - 'R'; }

bool read_count(std::string_view field, int& count) {
  std::size_t start = field.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  auto [end, error] = std::from_chars(field.data() + start, field.data() + field.size(), count);
  return error == std::errc{} && end == field.data() + field.size() && count > 0;
}

// Parses one glyph record; false when it is malformed or the input ends inside it.
bool read_glyph(LineSource& lines, std::string& record, StrokeGlyph& glyph) {
  constexpr std::size_t kHeader = 8;
  int pairs = 0;
  if (record.size() < kHeader || !read_count(std::string_view(record).substr(5, 3), pairs)) {
    return false;
  }
  std::size_t needed = kHeader + 2 * static_cast<std::size_t>(pairs);
  std::string more;
  while (record.size() < needed && lines.read_line(more)) record += more;
  if (record.size() < needed) return false;
  glyph.left = coordinate(record[kHeader]);
  glyph.right = coordinate(record[kHeader + 1]);
  glyph.strokes.assign(1, {});
  for (std::size_t i = kHeader + 2; i < needed; i += 2) {
    if (record[i] == ' ' && record[i + 1] == 'R') {
      glyph.strokes.emplace_back();
      continue;
    }
    glyph.strokes.back().emplace_back(coordinate(record[i]), coordinate(record[i + 1]));
  }
  return true;
}

std::unique_ptr<StrokeFont> read_file(const std::string& path) {
  std::string reason;
  auto lines = FileLineSource::open(resolve_path(path), reason);
  return lines ? StrokeFont::read(*lines) : nullptr;
}

}  // namespace

std::unique_ptr<StrokeFont> StrokeFont::read(LineSource& lines) {
  auto font = std::make_unique<StrokeFont>();
  std::string record;
  while (font->glyphs_.size() < 256 - kFirstCharacter && lines.read_line(record)) {
    if (record.empty()) continue;
    StrokeGlyph glyph;
    if (!read_glyph(lines, record, glyph)) break;
    font->glyphs_.push_back(std::move(glyph));
  }
  if (font->glyphs_.empty()) return nullptr;
  return font;
}

const StrokeGlyph* StrokeFont::glyph(unsigned char c) const {
  if (c < kFirstCharacter) return nullptr;
  std::size_t index = c - kFirstCharacter;
  return index < glyphs_.size() ? &glyphs_[index] : nullptr;
}

StrokeFontName stroke_font_name(int font) { return kFonts.at(static_cast<std::size_t>(font - 1)); }

std::unique_ptr<StrokeFont> load_stroke_font(int font, const std::string& directory,
                                             const std::string& system_directory) {
  if (font < 1 || font > static_cast<int>(kFonts.size())) return nullptr;
  StrokeFontName name = stroke_font_name(font);
  std::string hershey = std::string(name.hershey_file) + ".jhf";
  if (!directory.empty()) {
    std::string prefix = directory;
    if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    if (auto f = read_file(prefix + std::string(name.library_name) + ".jhf")) return f;
    if (auto f = read_file(prefix + hershey)) return f;
  }
  return read_file(system_directory + "/" + hershey);
}

}  // namespace qv
