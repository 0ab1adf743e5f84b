target_sources(qorvanel_core PRIVATE
  src/eval/definition_shapes.cpp
)
