target_sources(qorvanel_core PRIVATE
  src/expand/expand_step.cpp
  src/expand/factor_step.cpp
)
