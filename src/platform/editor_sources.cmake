# The text editor (headless: part of the core library).
target_sources(qorvanel_core PRIVATE
  src/platform/editor_text.cpp
)
