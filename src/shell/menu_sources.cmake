# The pull-down menu engine.
target_sources(qorvanel_core PRIVATE
  src/shell/menu_drawing.cpp
  src/shell/menu_keys.cpp
  src/shell/menu_loop.cpp
)
