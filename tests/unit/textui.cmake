qv_unit_tests(textui LAYERS textui SOURCES
  unit/textui/text_screen_test.cpp
  unit/textui/colour_test.cpp
  unit/textui/file_chooser_test.cpp
  unit/textui/folder_browser_test.cpp
  unit/textui/line_input_test.cpp
  unit/textui/viewer_test.cpp
  unit/textui/editor_test.cpp
  unit/textui/editor_text_test.cpp
  unit/textui/menu_keys_test.cpp
)
# The menu engine on the program's own menu, which the shell defines.
qv_unit_tests(menu LAYERS shell SOURCES
  unit/textui/menu_engine_test.cpp
)
