# The text editor (headless: part of the core library).
target_sources(qorvanel_core PRIVATE
  src/platform/editor.cpp
  src/platform/editor_prompt.cpp
  src/platform/editor_text.cpp
  src/platform/editor_view.cpp
)
