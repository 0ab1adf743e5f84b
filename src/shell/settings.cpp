#include "shell/settings.h"

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "parser/structure_reader.h"
#include "runtime/faults.h"

namespace qv {

namespace {

using Values = std::vector<FieldValue>;

int integer(const Values& v, std::size_t i) { return std::get<std::int16_t>(v[i]); }
double real(const Values& v, std::size_t i) { return std::get<double>(v[i]); }
std::string text(Values& v, std::size_t i) { return std::get<std::string>(std::move(v[i])); }
Expr expr(Values& v, std::size_t i) { return std::get<Expr>(std::move(v[i])); }

// Attributes are PC text attribute bytes; anything wider would be cut by every reader.
int attribute(const Values& v, std::size_t i) {
  int a = integer(v, i);
  if (a < 0 || a > 255) {
    throw StructureError("windowcolor attribute " + std::to_string(a) +
                         " is not a text attribute (0 to 255)");
  }
  return a;
}

struct EntryKind {
  std::string_view name;
  std::span<const FieldForm> forms;
  void (*add)(Store&, Values&);
};

using F = FieldForm;
constexpr F kMenuState[] = {F::integer, F::integer, F::symbol, F::integer, F::integer};
constexpr F kPair[] = {F::expression, F::expression};
constexpr F kString[] = {F::string};
constexpr F kConstant[] = {F::string, F::real};
constexpr F kMessage[] = {F::integer, F::string};
constexpr F kInputFile[] = {F::string, F::integer};
constexpr F kColor[] = {F::integer, F::integer, F::integer};

const std::array<EntryKind, 12> kEntryKinds = {{
    {"pdwstate", kMenuState,
     [](Store& s, Values& v) {
       s.pdwstate.push_back(
           {integer(v, 0), integer(v, 1), text(v, 2), integer(v, 3), integer(v, 4)});
     }},
    {"sign2", kPair, [](Store& s, Values& v) { s.sign2.emplace_back(expr(v, 0), expr(v, 1)); }},
    {"fun", kString, [](Store& s, Values& v) { s.fun.push_back(text(v, 0)); }},
    {"getvar", kPair, [](Store& s, Values& v) { s.getvar.push_back(expr(v, 0), expr(v, 1)); }},
    {"getdata", kPair, [](Store& s, Values& v) { s.getdata.push_back(expr(v, 0), expr(v, 1)); }},
    {"constant", kConstant, [](Store& s, Values& v) { s.add_constant(text(v, 0), real(v, 1)); }},
    {"error", kMessage, [](Store& s, Values& v) { s.add_message(integer(v, 0), text(v, 1)); }},
    {"finame", kInputFile,
     [](Store& s, Values& v) {
       s.finame.push_back({text(v, 0), integer(v, 1)});
     }},
    {"autorun", kString, [](Store& s, Values& v) { s.autorun.push_back(text(v, 0)); }},
    {"fname", kString, [](Store& s, Values& v) { s.mark_looked_for(text(v, 0)); }},
    {"comma2", kString, [](Store& s, Values& v) { s.comma2.push_back(text(v, 0)); }},
    {"windowcolor", kColor,
     [](Store& s, Values& v) {
       int text_attribute = attribute(v, 1);
       int frame_attribute = attribute(v, 2);
       s.add_window_color(integer(v, 0), text_attribute, frame_attribute);
     }},
}};

const EntryKind* entry_kind_named(std::string_view name) {
  for (const EntryKind& kind : kEntryKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

bool at_comment_or_end(StructureScanner& in) { return in.at_end() || in.peek() == ';'; }

// One line: nothing, a comment, or `kind(arguments)` optionally followed by a comment.
void load_line(Store& store, const std::string& line) {
  StructureScanner in(line);
  if (at_comment_or_end(in)) return;
  std::string name = in.read_word();
  if (name.empty()) throw StructureError("expected an entry kind, found " + in.describe_next());
  const EntryKind* kind = entry_kind_named(name);
  if (!kind) throw StructureError("unknown entry kind " + quote_for_message(name));
  Values values = read_fields(in, kind->name, kind->forms);
  if (!at_comment_or_end(in)) {
    throw StructureError("unexpected text after the entry: " + in.describe_next());
  }
  kind->add(store, values);
}

std::string fault_reason(const RuntimeFault& fault) {
  if (fault.fault() == Fault::stack_overflow) return "expression nested too deeply";
  return fault.what();
}

}  // namespace

std::string SettingsError::describe() const {
  std::string place = line == 0 ? file : file + ":" + std::to_string(line);
  return place + ": " + reason;
}

std::optional<SettingsError> load_settings(Store& store, LineSource& input,
                                           const std::string& file_name) {
  std::string line;
  for (int number = 1; input.read_line(line); ++number) {
    try {
      load_line(store, line);
    } catch (const StructureError& e) {
      return SettingsError{file_name, number, e.what()};
    } catch (const RuntimeFault& fault) {
      return SettingsError{file_name, number, fault_reason(fault)};
    }
  }
  return std::nullopt;
}

std::optional<SettingsError> loadsettings(Store& store, const std::string& path) {
  std::string reason;
  std::unique_ptr<FileLineSource> file = FileLineSource::open(path, reason);
  if (!file) return SettingsError{path, 0, "cannot open: " + reason};
  return load_settings(store, *file, path);
}

}  // namespace qv
