target_sources(qorvanel_core PRIVATE
  src/platform/channels.cpp
  src/platform/faults.cpp
  src/platform/interpreter_thread.cpp
  src/platform/terminal_keyboard.cpp
)
