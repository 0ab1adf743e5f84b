# The text screen and its widgets (headless: part of the core library), and the translations
# between the PC screen and keyboard and a terminal, which need no terminal themselves.
target_sources(qorvanel_core PRIVATE
  src/platform/cp437.cpp
  src/platform/terminal_mapping.cpp
  src/platform/text_screen.cpp
  src/platform/widget_colour.cpp
  src/platform/widget_file_chooser.cpp
  src/platform/widget_line_input.cpp
  src/platform/widget_viewer.cpp
)
