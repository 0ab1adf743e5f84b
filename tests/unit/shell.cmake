qv_unit_tests(shell LAYERS shell SOURCES
  unit/shell/settings_test.cpp
  unit/shell/shell_test.cpp
  unit/shell/file_commands_test.cpp
  unit/shell/help_colour_test.cpp
  unit/shell/window_io_test.cpp
  unit/shell/command_line_test.cpp
  unit/shell/console_input_test.cpp
  unit/shell/settings_preferences_test.cpp
  unit/shell/screen_layout_test.cpp
)
