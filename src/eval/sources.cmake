target_sources(qorvanel_core PRIVATE
  src/eval/apply_function.cpp
  src/eval/evaluate.cpp
  src/eval/keywords.cpp
  src/eval/run_statement.cpp
)
