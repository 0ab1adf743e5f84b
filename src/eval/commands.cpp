/*
 * Registers the built-in commands in the name registry. Several handlers check the shape of their
 * argument, such as a comma pair, and give an empty Expr when it does not fit. The wrapper turns
 * that empty result into nullopt, so apply_function goes on to user definitions. inte hands
 * integral_with_library a callback that applies a library or user function and reduces the result.
 */
#include "eval/commands.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calculus/derivative.h"
#include "calculus/integral.h"
#include "calculus/integral_library.h"
#include "eval/apply_function.h"
#include "eval/command_generators.h"
#include "eval/command_lists.h"
#include "eval/evaluate.h"
#include "eval/file_commands.h"
#include "rewrite/coef.h"
#include "rewrite/expand_collected.h"
#include "rewrite/factor_step.h"
#include "rewrite/substitute.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

bool is_comma(const Expr& e) { return e.is(ExprKind::comma); }

// coef(E, K), E not a sequence
Expr coef_command(Workspace&, const Expr& arg) {
  // Exactly two arguments: a comma on the left would mean more than two, which coef refuses.
  if (!is_comma(arg) || is_comma(arg.left())) return Expr();
  return coef(arg.left(), arg.right());
}

Expr table_command(Workspace& ws, const Expr& arg) {
  CountedRun run;
  return read_counted_run(arg, run) ? write_table(ws, run) : Expr();
}

Expr list_command(Workspace& ws, const Expr& arg) {
  CountedRun run;
  return read_counted_run(arg, run) ? collect_list(ws, run) : Expr();
}

// term takes one expression; a pair of arguments is refused.
Expr term_command(Workspace&, const Expr& arg) { return is_comma(arg) ? Expr() : term_list(arg); }

Expr mult_command(Workspace&, const Expr& arg) { return factor_list(arg); }

// subs(E, K = V)
Expr subs_command(Workspace& ws, const Expr& arg) {
  if (!is_comma(arg) || !arg.right().is(ExprKind::eq)) return Expr();
  const Expr& pair = arg.right();
  // K is replaced by V in E, and the replaced expression is evaluated again; a failed substitution
  // gives empty.
  Expr replaced = substitute(ws, {pair.left()}, {pair.right()}, arg.left());
  return replaced ? evaluate(ws, replaced) : Expr();
}

Expr expand_command(Workspace& ws, const Expr& arg) { return expand_collected(ws, arg); }

Expr factor_command(Workspace&, const Expr& arg) {
  return is_comma(arg) ? Expr() : factor_step(arg);
}

Expr length_command(Workspace&, const Expr& arg) { return list_length(arg); }

Expr coefall_command(Workspace& ws, const Expr& arg) {
  return is_comma(arg) ? coefficient_list(ws, arg.left(), arg.right()) : Expr();
}

Expr member_command(Workspace&, const Expr& arg) {
  return is_comma(arg) ? list_member(arg.left(), arg.right()) : Expr();
}

// A library or user function applied to an evaluated argument, as a call of it is applied.
Expr definition_call(Workspace& ws, const std::string& name, const Expr& arg) {
  // The applied result is reduced, as the result of a call is.
  return reduce(ws, apply_function(ws, name, arg));
}

// inte: the rules, then the library's methods for what they leave.
Expr integral_command_with_library(Workspace& ws, const Expr& arg) {
  return integral_with_library(ws, arg, definition_call);
}

}  // namespace

void register_commands(NameRegistry& names) {
  using Rows = Expr (*)(Workspace&, const Expr&);
  const std::pair<std::string_view, Rows> commands[] = {
      {"d", derivative_command},       {"inte", integral_command_with_library},
      {"openfile", openfile_command},  {"closefile", closefile_command},
      {"system", system_call_command}, {"coef", coef_command},
      {"table", table_command},        {"list", list_command},
      {"term", term_command},          {"mult", mult_command},
      {"subs", subs_command},          {"expand", expand_command},
      {"factor", factor_command},      {"length", length_command},
      {"coefall", coefall_command},    {"member", member_command},
  };
  // Each handler captures its function pointer by value; an empty result becomes nullopt so the
  // caller falls through to definitions.
  for (const auto& command : commands) {
    names.add(command.first, NameKind::command,
              [rows = command.second](Workspace& ws, const Expr& arg) {
                Expr result = rows(ws, arg);
                return result ? std::optional<Expr>(result) : std::nullopt;
              });
  }
}

}  // namespace qv
