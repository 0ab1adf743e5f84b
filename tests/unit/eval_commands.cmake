target_sources(unit_tests PRIVATE
  unit/eval/commands_test.cpp
  unit/expand/expand_test.cpp
)
