target_sources(qorvanel_core PRIVATE
  src/eval/control_block.cpp
  src/eval/control_conditional.cpp
  src/eval/control_input.cpp
  src/eval/control_loops.cpp
  src/eval/library_loader.cpp
)
