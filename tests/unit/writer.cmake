qv_unit_tests(writer LAYERS writer SOURCES
  unit/writer/number_format_test.cpp
  unit/writer/number_shown_test.cpp
  unit/writer/notation_writer_test.cpp
  unit/writer/result_writer_test.cpp
)
qv_unit_tests(structure_notation LAYERS writer parser SOURCES unit/writer/structure_kinds_test.cpp)
