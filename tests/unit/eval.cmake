qv_unit_tests(eval LAYERS eval SUPPORT SOURCES
  unit/eval/evaluate_test.cpp
  unit/eval/definitions_test.cpp
  unit/eval/commands_test.cpp
  unit/eval/control_test.cpp
  unit/eval/file_commands_test.cpp
  unit/eval/library_test.cpp
)
