target_sources(unit_tests PRIVATE
  unit/parser/tokenizer_test.cpp
  unit/parser/grammar_test.cpp
)
