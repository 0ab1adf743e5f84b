target_sources(qorvanel_core PRIVATE
  src/shell/settings.cpp
  src/shell/structure_reader.cpp
)
