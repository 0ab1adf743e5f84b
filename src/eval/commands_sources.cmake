target_sources(qorvanel_core PRIVATE
  src/eval/command_coef.cpp
  src/eval/command_generators.cpp
  src/eval/command_lists.cpp
)
