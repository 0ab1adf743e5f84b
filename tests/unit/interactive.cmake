target_sources(unit_tests PRIVATE
  unit/interactive/file_commands_test.cpp
  unit/interactive/help_colour_test.cpp
  unit/interactive/shell_test.cpp
  unit/interactive/window_io_test.cpp
)
