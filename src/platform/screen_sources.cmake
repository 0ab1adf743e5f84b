# The text screen and its widgets (headless: part of the core library).
target_sources(qorvanel_core PRIVATE
  src/platform/text_screen.cpp
  src/platform/widget_colour.cpp
  src/platform/widget_file_chooser.cpp
  src/platform/widget_line_input.cpp
  src/platform/widget_viewer.cpp
)
