/*
 * Lets the user pick a file in the current window, either from one directory filtered by a
 * DOS-style mask or by walking folders. Both paths gather names with std::filesystem, sort them
 * case-blind, and hand them to FileList, which lays them out in columns of the window's height,
 * moves the choice on arrow, page and typed keys, and draws and highlights it. Each caller repeats
 * draw, highlight and read a key until Enter returns the chosen name or escape returns nothing.
 * browse_for_file builds a new listing after each folder change, keeping the folder as an absolute
 * normalised path.
 */
#include "textui/widget_file_chooser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "textui/widget_colour.h"
#include "textui/widget_keys.h"

namespace qv {

namespace {

// std::tolower needs a value representable as unsigned char, hence the cast before folding.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// DOS wildcards, letters compared case-blind: "*" any run of characters, "?" any one.
bool matches_mask(std::string_view name, std::string_view mask) {
  // "*.*" is every file on DOS, names without an extension included.
  if (mask == "*.*") return true;
  // Greedy matching with one backtrack point: `star` remembers the last '*' seen in the mask and
  // `resume` the name position where it began covering.
  std::size_t n = 0, m = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || folded(mask[m]) == folded(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      // With no star to grow, a mismatch means no match.
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool name_before(const std::string& a, const std::string& b) {
  auto fold_less = [](char x, char y) { return folded(x) < folded(y); };
  // Case-blind order comes first, so "b" sorts before "C" although plain bytes would put "C"
  // first; byte order decides only ties, placing "Abc" before "abc".
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), fold_less)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), fold_less)) return false;
  return a < b;  // names differing only in case keep a fixed order
}

std::vector<std::string> matching_files(const std::string& directory, const std::string& mask) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // An empty directory means the current one; when opening fails `error` stays set, the loop never
  // runs and the list is empty.
  fs::directory_iterator it(directory.empty() ? "." : directory, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code type_error;
    // Only regular files are listed; an entry whose type cannot be read counts as not one.
    if (!it->is_regular_file(type_error)) continue;
    std::string name = it->path().filename().string();
    if (matches_mask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), name_before);
  return names;
}

// The names in columns of the window's height, column after column; the chosen one is
// highlighted and the columns scroll sideways to keep it in view.
class FileList {
 public:
  FileList(TextScreen& screen, std::vector<std::string> names, int first_choice = 0)
      : screen_(screen), names_(std::move(names)), chosen_(first_choice) {
    // With an inside 10 x 40 and a longest name of 10, columns are 12 wide and 40 / 12 = 3 are
    // visible; the clamp keeps a very long name's column within the inside width.
    height_ = std::max(1, screen.inner_height());
    std::size_t longest = 0;
    for (const std::string& name : names_) longest = std::max(longest, name.size());
    column_width_ = std::clamp(static_cast<int>(longest) + 2, 1, std::max(1, screen.inner_width()));
    visible_columns_ = std::max(1, screen.inner_width() / column_width_);
  }

  // The list must not be empty; both entry points return before building one from no names.
  const std::string& chosen() const { return names_[static_cast<std::size_t>(chosen_)]; }

  void move(const WidgetKey& k) {
    // A page is one screenful of names: every row of every visible column.
    int page = height_ * visible_columns_;
    // Character keys feed the type-ahead prefix and keep it, while the extended keys below clear
    // it.
    if (k.is_char()) {
      type_ahead(static_cast<char>(k.code));
      return;
    }
    // Backspace shortens the prefix and chooses again by what remains; an emptied prefix leaves
    // the choice where it is.
    if (k.is(key::backspace)) {
      if (!typed_.empty()) typed_.pop_back();
      if (!typed_.empty()) choose_prefix();
      return;
    }
    if (!k.extended) return;
    typed_.clear();
    switch (k.code) {
      case key::up: chosen_ -= 1; break;
      case key::down: chosen_ += 1; break;
      // Left and right jump one column, that is height_ names: with height 10, right from index 3
      // chooses index 13, clamped to the last name.
      case key::left: chosen_ -= height_; break;
      case key::right: chosen_ += height_; break;
      case key::pgup: chosen_ -= page; break;
      case key::pgdn: chosen_ += page; break;
      case key::home:
      case key::ctrl_home: chosen_ = 0; break;
      case key::end:
      case key::ctrl_end: chosen_ = count() - 1; break;
      default: break;
    }
    // Every move ends clamped to the list, so up on the first name stays on it.
    chosen_ = std::clamp(chosen_, 0, count() - 1);
  }

  void draw() {
    // Scrolls only as far as needed: with 3 visible columns and the choice moving into column 5,
    // first_column_ becomes 3.
    int column = chosen_ / height_;
    if (column < first_column_) first_column_ = column;
    if (column >= first_column_ + visible_columns_) first_column_ = column - visible_columns_ + 1;
    std::uint8_t plain = screen_.text_attr();
    // Blanking every row in the plain attribute clears the previous highlight before the names are
    // redrawn.
    for (int r = 0; r < screen_.inner_height(); ++r) {
      screen_.field_text(r, 0, screen_.inner_width(), "");
      screen_.field_attr(r, 0, screen_.inner_width(), plain);
    }
    for (int c = 0; c < visible_columns_; ++c) {
      for (int r = 0; r < height_; ++r) {
        // Names run down each column, so the index is column * height_ + row, and the loop stops
        // at the first index past the list.
        int index = (first_column_ + c) * height_ + r;
        if (index >= count()) return;
        // Each name starts one cell into its column, leaving that cell blank as a gap from the
        // column before.
        screen_.field_text(r, c * column_width_ + 1, column_width_ - 1,
                           names_[static_cast<std::size_t>(index)]);
      }
    }
  }

  void highlight() {
    // Uses first_column_ as draw last set it, so highlight must follow draw; the reversed
    // attribute covers the whole column width, gap included.
    int row = chosen_ % height_;
    int col = (chosen_ / height_ - first_column_) * column_width_;
    screen_.field_attr(row, col, column_width_, reversed_attr(screen_.text_attr()));
    screen_.set_cursor(row, col + 1);
  }

 private:
  int count() const { return static_cast<int>(names_.size()); }

  // Typed letters gather into a prefix; the first name starting with it (case-blind) is
  // chosen. A letter that no name continues starts a new prefix.
  void type_ahead(char c) {
    // With names "alpha", "beta" and "bravo" and "b" typed, 'r' makes "br" and chooses "bravo";
    // 'x' then finds no "brx", restarts as "x", finds nothing and clears the prefix, leaving
    // "bravo" chosen.
    typed_.push_back(c);
    if (choose_prefix()) return;
    typed_.assign(1, c);
    if (!choose_prefix()) typed_.clear();
  }

  // The first match in list order wins, which is the sorted order within each group.
  bool choose_prefix() {
    for (int i = 0; i < count(); ++i) {
      const std::string& name = names_[static_cast<std::size_t>(i)];
      if (name.size() >= typed_.size() &&
          std::equal(typed_.begin(), typed_.end(), name.begin(),
                     [](char a, char b) { return folded(a) == folded(b); })) {
        chosen_ = i;
        return true;
      }
    }
    return false;
  }

  TextScreen& screen_;
  std::vector<std::string> names_;
  int chosen_;
  int height_ = 1;
  int column_width_ = 1;
  int visible_columns_ = 1;
  int first_column_ = 0;
  std::string typed_;
};

std::string joined_path(const std::string& directory, const std::string& name) {
  // An empty directory means the current one, so the bare name serves as the path.
  if (directory.empty()) return name;
  return (std::filesystem::path(directory) / name).string();
}

// What a folder offers: "../" and the sub-folders, the preferred files, the other files.
struct FolderListing {
  std::vector<std::string> names;
  int first_file = 0;  // the first preferred file, else the first file, else 0
};

FolderListing list_folder(const std::filesystem::path& folder, const std::string& preferred) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  std::vector<std::string> preferred_files;
  std::vector<std::string> other_files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    // Names starting with '.' are skipped for folders and files alike.
    if (name.starts_with('.')) continue;
    std::error_code type_error;
    if (it->is_directory(type_error)) {
      // The trailing "/" marks folders both on screen and for browse_for_file, which tells folders
      // from files by it.
      folders.push_back(name + "/");
    } else if (it->is_regular_file(type_error)) {
      (matches_mask(name, preferred) ? preferred_files : other_files).push_back(name);
    }
  }
  for (auto* names : {&folders, &preferred_files, &other_files})
    std::sort(names->begin(), names->end(), name_before);
  FolderListing listing;
  // The root has no parent to go up to.
  if (folder.has_relative_path()) listing.names.push_back("../");
  listing.names.insert(listing.names.end(), folders.begin(), folders.end());
  bool has_files = !preferred_files.empty() || !other_files.empty();
  // Taken before any file is appended, so it indexes the first preferred file, else the first
  // other file; with no files it stays 0.
  if (has_files) listing.first_file = static_cast<int>(listing.names.size());
  listing.names.insert(listing.names.end(), preferred_files.begin(), preferred_files.end());
  listing.names.insert(listing.names.end(), other_files.begin(), other_files.end());
  return listing;
}

// The chosen file as the user would write it: relative to the current directory when it lies
// in or under it.
std::string path_to_show(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (!error) {
    // Works on the path text only: "/w/p/a.sm" relative to "/w" gives "p/a.sm", while a file
    // outside "/w" starts with ".." and is shown absolute.
    std::filesystem::path relative = file.lexically_relative(here);
    if (!relative.empty() && *relative.begin() != "..") return relative.string();
  }
  return file.string();
}

}  // namespace

std::optional<std::string> choose_file(TextScreen& screen, KeySource& keys,
                                       const std::string& directory, const std::string& mask) {
  std::vector<std::string> names = matching_files(directory, mask);
  if (names.empty()) {
    // The message replaces the window's content; the key read only acknowledges it.
    screen.clear();
    screen.field_text(0, 1, screen.inner_width() - 1,
                      "No file matches " + mask + "; press any key");
    read_widget_key(keys);
    return std::nullopt;
  }
  FileList list(screen, std::move(names));
  for (;;) {
    list.draw();
    list.highlight();
    WidgetKey k = read_widget_key(keys);
    if (k.is_escape()) return std::nullopt;
    // Joined with `directory`, so the path is relative whenever `directory` was.
    if (k.is(key::enter)) return joined_path(directory, list.chosen());
    list.move(k);
  }
}

std::optional<std::string> browse_for_file(
    TextScreen& screen, KeySource& keys, const std::string& directory, const std::string& preferred,
    const std::function<void(const std::string&)>& show_folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An absolute, normalised folder lets "../" be resolved on the path text alone; if the path
  // cannot be made absolute, nothing is returned.
  fs::path folder = fs::absolute(directory.empty() ? "." : directory, error).lexically_normal();
  if (error) return std::nullopt;
  for (;;) {
    // Called before each listing, the first folder included.
    if (show_folder) show_folder(folder.string());
    FolderListing listing = list_folder(folder, preferred);
    if (listing.names.empty()) {
      screen.clear();
      screen.field_text(0, 1, screen.inner_width() - 1, "No files here; press any key");
      read_widget_key(keys);
      return std::nullopt;
    }
    // A fresh FileList per folder starts the choice on the first file and the columns at the left.
    FileList list(screen, std::move(listing.names), listing.first_file);
    std::optional<std::string> entered;
    while (!entered) {
      list.draw();
      list.highlight();
      WidgetKey k = read_widget_key(keys);
      if (k.is_escape()) return std::nullopt;
      if (k.is(key::enter)) {
        entered = list.chosen();
      } else {
        list.move(k);
      }
    }
    // Only folder entries end in "/", so anything else is a file and ends the walk.
    if (!entered->ends_with('/')) return path_to_show(folder / *entered);
    // Into the folder, or up: "a/b/../" is "a/".
    folder = (folder / *entered).lexically_normal();
    // lexically_normal keeps a trailing separator, so "/w/p/sub/" has an empty filename;
    // parent_path turns it into "/w/p/sub" so that a later "../" goes up one real level, while a
    // root is left as it is.
    if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
  }
}

}  // namespace qv
