target_sources(unit_tests PRIVATE
  unit/writer/number_format_test.cpp
  unit/writer/notation_writer_test.cpp
  unit/writer/result_writer_test.cpp
)
