target_sources(qorvanel_core PRIVATE
  src/eval/derivative.cpp
)
