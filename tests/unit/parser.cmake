qv_unit_tests(parser LAYERS parser SOURCES
  unit/parser/tokenizer_test.cpp
  unit/parser/grammar_test.cpp
)
