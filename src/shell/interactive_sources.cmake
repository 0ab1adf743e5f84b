# The interactive shell: screen layout, menu actions, file commands, colours and help.
target_sources(qorvanel_core PRIVATE
  src/shell/interactive_menu.cpp
)
