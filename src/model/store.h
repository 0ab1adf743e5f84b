// The workspace store: every record the language keeps between statements.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "io/text_encoding.h"
#include "model/expr.h"
#include "model/keyed_entries.h"

namespace qv {

struct WindowColor {
  int text = 0;
  int frame = 0;
};

struct InputFileEntry {
  std::string name;
  int window = 2;
};

struct MenuStateEntry {
  int a = 0;
  int b = 0;
  std::string symbol;
  int c = 0;
  int d = 0;
};

enum class SetOutcome { stored, unchanged, refused_number };

// Settings beyond the definition's entries. Each starts as the definition has it; the settings
// file may change it.
struct Preferences {
  TextEncoding encoding = TextEncoding::cp437;  // of files, standard input and standard output
  int digits = 6;                               // significant digits of reals shown
  bool whole_numbers_in_full = false;           // whole numbers below 2^53 with every digit
  // The settings file's directory when it is not the current one: the help files lie there.
  std::string settings_directory;
};

class Store {
 public:
  // getvar: variables, definitions, rules and system variables.
  KeyedEntries getvar;
  // getdata: substitution pairs, alive only while a substitution runs.
  KeyedEntries getdata;

  Expr lookup_value(const Expr& key) const { return getvar.find(key); }
  // Stores key := value as the one entry for key, at the end of the sequence. A key that is an
  // int node is refused when message 44 exists (the caller writes it); x := x changes nothing.
  SetOutcome set_value(const Expr& key, const Expr& value);
  // The value of var(name) when it is a list (blan), else empty.
  Expr list_value(const std::string& name) const;

  // Convenience for system variables: the stored value of var(name), or empty.
  Expr system_value(const std::string& name) const;
  void set_system_value(const std::string& name, const Expr& value);
  // A switch is on only when its value is var "on", off only when it is var "off".
  bool switch_is(const std::string& name, const char* state) const;
  // How many of getvar's changes were set_value's writes of the switches numeric, expand and
  // expandexp: results remembered for one state of the switches stay valid when they are
  // switched back and forth.
  std::uint64_t switch_changes() const { return switch_changes_; }
  // Puts back a switch's earlier value as it was, even one set_value would refuse (a switch
  // whose value is its own name).
  void restore_switch(const std::string& name, const Expr& value);

  // fname: names whose library file has been looked for.
  bool looked_for(const std::string& name) const { return fname_.count(name) != 0; }
  void mark_looked_for(const std::string& name) { fname_.insert(name); }

  // error: numbered texts. The first entry with a number wins.
  void add_message(int number, std::string text);
  std::optional<std::string> message_text(int number) const;

  // constant: named reals. The first entry with a name wins.
  void add_constant(std::string name, double value);
  std::optional<double> constant_value(const std::string& name) const;

  // Shell records loaded from the settings file.
  std::vector<InputFileEntry> finame;  // the first is the one used
  std::vector<std::string> autorun;    // the first is the one used
  std::vector<std::string> comma2;     // separator tokens
  std::vector<MenuStateEntry> pdwstate;
  std::vector<std::string> fun;              // accepted, never read
  std::vector<std::pair<Expr, Expr>> sign2;  // accepted, never read
  Preferences preferences;
  void add_window_color(int window, int text, int frame);
  std::optional<WindowColor> window_color(int window) const;
  bool is_separator(const std::string& token) const;

  // Run clears variables, definitions, substitution pairs and looked-for names.
  void clear_for_run();

 private:
  const Expr& system_key(const std::string& name) const;

  static constexpr std::size_t kCachedSystemKeys = 8;
  mutable std::vector<Expr> system_keys_;  // var nodes of the names asked for last
  std::uint64_t switch_changes_ = 0;
  std::unordered_set<std::string> fname_;
  std::map<int, std::string> messages_;
  std::map<std::string, double> constants_;
  std::map<int, WindowColor> window_colors_;
};

}  // namespace qv
