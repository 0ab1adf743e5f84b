// Talks to the terminal directly: asks about it before curses takes it over, and writes what
// curses cannot. Internal to the terminal front end.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Writes `request` to the terminal and collects its answer until reply_is_complete() holds or
// `timeout_ms` passes; "" when the terminal cannot be asked. Keys typed meanwhile are part of
// the answer, not keys.
std::string ask_terminal(std::string_view request, int timeout_ms);

// Writes `text` to the terminal past curses (a sixel image); false when it could not.
bool write_to_terminal(std::string_view text);

}  // namespace qv
