target_sources(unit_tests PRIVATE
  unit/eval/evaluate_test.cpp
)
