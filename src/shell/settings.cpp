/*
 * Loads a settings file into a Store, one entry per line in the form `kind(fields)`. Each entry's
 * kind is found in kEntryKinds, its fields are read against that kind's field forms, and its add
 * function stores the values. All lines are read first so that the file's first encoding entry can
 * decide whether every line is converted from UTF-8 to code page 437 before loading. Loading stops
 * at the first faulty line and returns a SettingsError with the file name and its 1-based line
 * number; entries from earlier lines stay in the store. Loading carries the settings directory for
 * relative paths and the preferences already set.
 */
#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "io/text_encoding.h"
#include "parser/structure_reader.h"
#include "runtime/faults.h"

namespace qv {

namespace {

using Values = std::vector<FieldValue>;

// Each accessor expects v[i] to hold the alternative that field form i produced; std::get throws
// std::bad_variant_access otherwise.
int integer(const Values& v, std::size_t i) { return std::get<std::int16_t>(v[i]); }
double real(const Values& v, std::size_t i) { return std::get<double>(v[i]); }
// text and expr move the value out, so each of those fields is read once.
std::string text(Values& v, std::size_t i) { return std::get<std::string>(std::move(v[i])); }
Expr expr(Values& v, std::size_t i) { return std::get<Expr>(std::move(v[i])); }

// Attributes are PC text attribute bytes; anything wider would be cut by every reader.
int attribute(const Values& v, std::size_t i) {
  // 0 to 255 fits the single byte that the screen code casts attributes to; 300, for example, is
  // rejected here.
  int a = integer(v, i);
  if (a < 0 || a > 255) {
    throw StructureError("windowcolor attribute " + std::to_string(a) +
                         " is not a text attribute (0 to 255)");
  }
  return a;
}

// What loading one file keeps between its lines.
struct Loading {
  // The settings file's directory; the files and directories it names are relative to it.
  std::string directory;
  // The preferences set so far: of two entries for one, the first counts, as everywhere.
  std::vector<std::string_view> preferences_set;

  std::string relative(std::string path) const {
    // An empty directory or a path starting with '/' or '\\' is kept as it is; otherwise "cfg" or
    // "cfg/" with "x.key" both give "cfg/x.key".
    if (directory.empty() || path.starts_with('/') || path.starts_with('\\')) return path;
    return directory + (directory.ends_with('/') ? "" : "/") + path;
  }
  // Returns true only the first time a name is seen and records it; the names recorded are the
  // string literals that the add functions pass.
  bool first_of(std::string_view preference) {
    if (std::find(preferences_set.begin(), preferences_set.end(), preference) !=
        preferences_set.end()) {
      return false;
    }
    preferences_set.push_back(preference);
    return true;
  }
};

// The numbered texts that name directories: keyword files, library files, graphics drivers.
bool names_directory(int number) { return number == 83 || number == 84 || number == 86; }

// name is matched against a line's first word, forms tells read_fields what to parse, and add
// stores the parsed values.
struct EntryKind {
  std::string_view name;
  std::span<const FieldForm> forms;
  void (*add)(Store&, Values&, Loading&);
};

// A symbol that must be one of two words; true for the first.
bool one_of(Values& v, std::size_t i, std::string_view entry, std::string_view yes,
            std::string_view no) {
  // The comparison is exact, so "UTF8" or "On" is rejected.
  std::string word = text(v, i);
  if (word == yes) return true;
  if (word == no) return false;
  throw StructureError(std::string(entry) + " takes " + std::string(yes) + " or " +
                       std::string(no) + ", not " + quote_for_message(word));
}

using F = FieldForm;
constexpr F kMenuState[] = {F::integer, F::integer, F::symbol, F::integer, F::integer};
constexpr F kPair[] = {F::expression, F::expression};
constexpr F kString[] = {F::string};
constexpr F kConstant[] = {F::string, F::real};
constexpr F kMessage[] = {F::integer, F::string};
constexpr F kInputFile[] = {F::string, F::integer};
constexpr F kColor[] = {F::integer, F::integer, F::integer};
constexpr F kSymbol[] = {F::symbol};
constexpr F kInteger[] = {F::integer};

// The significant digits a double can show; more would print the noise of its last bit.
constexpr int kMostDigits = 17;

// entry_kind_named searches this table in order for an exact match on the name.
const std::array<EntryKind, 15> kEntryKinds = {{
    {"pdwstate", kMenuState,
     [](Store& s, Values& v, Loading&) {
       s.pdwstate.push_back(
           {integer(v, 0), integer(v, 1), text(v, 2), integer(v, 3), integer(v, 4)});
     }},
    {"sign2", kPair,
     [](Store& s, Values& v, Loading&) { s.sign2.emplace_back(expr(v, 0), expr(v, 1)); }},
    {"fun", kString, [](Store& s, Values& v, Loading&) { s.fun.push_back(text(v, 0)); }},
    {"getvar", kPair,
     [](Store& s, Values& v, Loading&) { s.getvar.push_back(expr(v, 0), expr(v, 1)); }},
    {"getdata", kPair,
     [](Store& s, Values& v, Loading&) { s.getdata.push_back(expr(v, 0), expr(v, 1)); }},
    {"constant", kConstant,
     [](Store& s, Values& v, Loading&) { s.add_constant(text(v, 0), real(v, 1)); }},
    {"error", kMessage,
     [](Store& s, Values& v, Loading& l) {
       int number = integer(v, 0);
       std::string message = text(v, 1);
       // Only texts 83, 84 and 86 are made relative to the settings directory; every other text is
       // stored as written.
       s.add_message(number, names_directory(number) ? l.relative(message) : message);
     }},
    {"finame", kInputFile,
     [](Store& s, Values& v, Loading&) {
       s.finame.push_back({text(v, 0), integer(v, 1)});
     }},
    {"autorun", kString,
     [](Store& s, Values& v, Loading& l) { s.autorun.push_back(l.relative(text(v, 0))); }},
    {"fname", kString, [](Store& s, Values& v, Loading&) { s.mark_looked_for(text(v, 0)); }},
    {"comma2", kString, [](Store& s, Values& v, Loading&) { s.comma2.push_back(text(v, 0)); }},
    {"windowcolor", kColor,
     [](Store& s, Values& v, Loading&) {
       // Both attributes are checked before anything is added, so one bad value leaves the store
       // without the entry; the window number itself is not checked here.
       int text_attribute = attribute(v, 1);
       int frame_attribute = attribute(v, 2);
       s.add_window_color(integer(v, 0), text_attribute, frame_attribute);
     }},
    // The preferences beyond the definition's entries.
    {"encoding", kSymbol,
     [](Store& s, Values& v, Loading& l) {
       bool utf8 = one_of(v, 0, "encoding", "utf8", "cp437");
       // The word is checked even when an earlier entry already set the preference: a later
       // invalid value still fails its line, while a later valid one is ignored.
       if (l.first_of("encoding")) {
         s.preferences.encoding = utf8 ? TextEncoding::utf8 : TextEncoding::cp437;
       }
     }},
    {"digits", kInteger,
     [](Store& s, Values& v, Loading& l) {
       int digits = integer(v, 0);
       // The range is checked before first_of, with the same effect on later entries as for
       // encoding.
       if (digits < 1 || digits > kMostDigits) {
         throw StructureError("digits takes 1 to " + std::to_string(kMostDigits) + ", not " +
                              std::to_string(digits));
       }
       if (l.first_of("digits")) s.preferences.digits = digits;
     }},
    {"wholenumbers", kSymbol,
     [](Store& s, Values& v, Loading& l) {
       bool in_full = one_of(v, 0, "wholenumbers", "on", "off");
       if (l.first_of("wholenumbers")) s.preferences.whole_numbers_in_full = in_full;
     }},
}};

const EntryKind* entry_kind_named(std::string_view name) {
  for (const EntryKind& kind : kEntryKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// A ';' starts a comment that runs to the end of the line.
bool at_comment_or_end(StructureScanner& in) { return in.at_end() || in.peek() == ';'; }

// One line: nothing, a comment, or `kind(arguments)` optionally followed by a comment.
void load_line(Store& store, const std::string& line, Loading& loading) {
  StructureScanner in(line);
  if (at_comment_or_end(in)) return;
  std::string name = in.read_word();
  if (name.empty()) throw StructureError("expected an entry kind, found " + in.describe_next());
  const EntryKind* kind = entry_kind_named(name);
  if (!kind) throw StructureError("unknown entry kind " + quote_for_message(name));
  Values values = read_fields(in, kind->name, kind->forms);
  // After the closing fields only a comment may follow; anything else fails the line.
  if (!at_comment_or_end(in)) {
    throw StructureError("unexpected text after the entry: " + in.describe_next());
  }
  // add runs only once the whole line has parsed, so a line with an error stores nothing.
  kind->add(store, values, loading);
}

// The file is read in the encoding its own first encoding entry names; a faulty entry is
// reported when its line is loaded.
TextEncoding encoding_named_in(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    StructureScanner in(line);
    // Only the first line whose first word is "encoding" decides; if it is faulty the file is read
    // as cp437 and the fault is reported when that line is loaded properly.
    if (at_comment_or_end(in) || in.read_word() != "encoding") continue;
    // A scratch store and a fresh Loading keep this trial load from touching the real store or its
    // first_of record.
    Store scratch;
    Loading loading;
    try {
      load_line(scratch, line, loading);
    } catch (const StructureError&) {
      return TextEncoding::cp437;
    }
    return scratch.preferences.encoding;
  }
  return TextEncoding::cp437;
}

std::string fault_reason(const RuntimeFault& fault) {
  // A stack overflow gets a fixed description; every other fault reports its own what().
  if (fault.fault() == Fault::stack_overflow) return "expression nested too deeply";
  return fault.what();
}

}  // namespace

std::string SettingsError::describe() const {
  std::string place = line == 0 ? file : file + ":" + std::to_string(line);
  return place + ": " + reason;
}

std::optional<SettingsError> load_settings(Store& store, LineSource& input,
                                           const std::string& file_name,
                                           const std::string& directory) {
  std::vector<std::string> lines;
  // Every line is read before any is loaded, because the encoding must be known before the first
  // line is decoded.
  for (std::string line; input.read_line(line);) lines.push_back(std::move(line));
  if (encoding_named_in(lines) == TextEncoding::utf8) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // The byte order mark is removed only from the first line, and only when the file declares
    // utf8.
    if (!lines.empty() && lines.front().starts_with(byte_order_mark)) {
      lines.front().erase(0, byte_order_mark.size());
    }
    for (std::string& line : lines) line = utf8_to_cp437(line);
  }
  // The directory is recorded before loading, so it is set even when a later line fails.
  store.preferences.settings_directory = directory;
  Loading loading{directory, {}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    try {
      load_line(store, lines[i], loading);
    } catch (const StructureError& e) {
      // The first faulty line ends loading; entries stored from the lines before it remain in the
      // store.
      return SettingsError{file_name, number, e.what()};
    } catch (const RuntimeFault& fault) {
      return SettingsError{file_name, number, fault_reason(fault)};
    }
  }
  return std::nullopt;
}

std::optional<SettingsError> loadsettings(Store& store, const std::string& path,
                                          const std::string& directory) {
  std::string reason;
  std::unique_ptr<FileLineSource> file = FileLineSource::open(path, reason);
  if (!file) return SettingsError{path, 0, "cannot open: " + reason};
  return load_settings(store, *file, path, directory);
}

}  // namespace qv
