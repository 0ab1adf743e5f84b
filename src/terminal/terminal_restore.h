// Gives the terminal back however the program ends: normally, through exit(), or on a fatal
// signal. Internal to the terminal front end.
#pragma once

namespace qv {

// From now until disarm_terminal_restore(), exit() and the signals SIGSEGV, SIGABRT, SIGTERM,
// SIGHUP, SIGBUS and SIGQUIT end curses mode first; a signal then goes on to its earlier handler.
void arm_terminal_restore();
void disarm_terminal_restore();

}  // namespace qv
