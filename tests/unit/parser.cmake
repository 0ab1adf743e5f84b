# The structure reader is checked against the writer of the same notation.
qv_unit_tests(parser LAYERS parser writer SOURCES
  unit/parser/tokenizer_test.cpp
  unit/parser/grammar_test.cpp
  unit/parser/structure_reader_test.cpp
)
