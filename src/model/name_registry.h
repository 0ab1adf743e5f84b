// The one table of names the language gives a meaning of its own: built-in functions, built-in
// commands, keyword statements and the screen queries. Each layer registers its names when a
// workspace is set up, so a lower layer finds a higher one's handlers without including it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/expr.h"

namespace qv {

class Workspace;

enum class NameKind : std::uint8_t {
  builtin,         // f(arg) while simplifying: the built-in function's rows
  command,         // f(arg) while evaluating, before user definitions
  keyword,         // f(arg) recognised by shape before anything else (if, do, block, ...)
  keyword_symbol,  // a bare symbol recognised the same way (graph, readchar, ...)
  query,           // a bare symbol whose value is read whenever it is simplified (getx, ...)
};

// A handler gets the argument of a call (the symbol itself for keyword_symbol and query) and
// gives nothing when the name's rows do not apply, so the caller goes on with its next rule.
// A keyword that applies but fails (an undecided if) gives an empty Expr.
using NameHandler = std::function<std::optional<Expr>(Workspace&, const Expr&)>;

class NameRegistry {
 public:
  // A later registration of the same name and kind replaces the earlier one.
  void add(std::string_view name, NameKind kind, NameHandler handler);

  // The handler of `name` as `kind`; null when the name has no such meaning.
  const NameHandler* find(std::string_view name, NameKind kind) const;

 private:
  // Names are looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using Table = std::unordered_map<std::string, NameHandler, NameHash, std::equal_to<>>;
  static constexpr std::size_t kKinds = static_cast<std::size_t>(NameKind::query) + 1;
  std::array<Table, kKinds> tables_;
};

}  // namespace qv
