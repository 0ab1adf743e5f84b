// Asks the terminal about itself before curses takes it over. Internal to the terminal front
// end.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Writes `request` to the terminal and collects its answer until reply_is_complete() holds or
// `timeout_ms` passes; "" when the terminal cannot be asked. Keys typed meanwhile are part of
// the answer, not keys.
std::string ask_terminal(std::string_view request, int timeout_ms);

}  // namespace qv
