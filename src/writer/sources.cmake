target_sources(qorvanel_core PRIVATE
  src/writer/number_format.cpp
  src/writer/notation_mode.cpp
  src/writer/notation_writer.cpp
  src/writer/structure_notation.cpp
  src/writer/result_writer.cpp
)
