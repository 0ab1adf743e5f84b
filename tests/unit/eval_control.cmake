target_sources(unit_tests PRIVATE
  unit/eval/control_test.cpp
  unit/eval/file_commands_test.cpp
  unit/eval/library_test.cpp
)
