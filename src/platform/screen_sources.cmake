# The text screen and its widgets (headless: part of the core library).
target_sources(qorvanel_core PRIVATE
  src/platform/text_screen.cpp
)
