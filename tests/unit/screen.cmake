target_sources(unit_tests PRIVATE
  unit/screen/colour_test.cpp
  unit/screen/file_chooser_test.cpp
  unit/screen/line_input_test.cpp
  unit/screen/terminal_mapping_test.cpp
  unit/screen/terminal_picture_test.cpp
  unit/screen/text_screen_test.cpp
  unit/screen/viewer_test.cpp
)
