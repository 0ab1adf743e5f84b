# The interactive shell: screen layout, menu actions, file commands, colours and help.
target_sources(qorvanel_core PRIVATE
  src/shell/colour_menu.cpp
  src/shell/file_commands_ui.cpp
  src/shell/help_system.cpp
  src/shell/interactive_files.cpp
  src/shell/interactive_menu.cpp
  src/shell/interactive_run.cpp
  src/shell/interactive_shell.cpp
  src/shell/interactive_terminal.cpp
  src/shell/interactive_window_output.cpp
  src/shell/window_keyboard.cpp
)
