target_sources(unit_tests PRIVATE
  unit/eval/definitions_test.cpp
  unit/eval/substitute_test.cpp
)
