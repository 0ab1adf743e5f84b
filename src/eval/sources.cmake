target_sources(qorvanel_core PRIVATE
  src/eval/apply_function.cpp
  src/eval/commands.cpp
  src/eval/evaluate.cpp
  src/eval/file_commands.cpp
  src/eval/keywords.cpp
  src/eval/run_statement.cpp
  src/eval/substitute.cpp
)
