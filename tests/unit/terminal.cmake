qv_unit_tests(terminal LAYERS terminal SOURCES
  unit/terminal/terminal_mapping_test.cpp
  unit/terminal/terminal_picture_test.cpp
)
