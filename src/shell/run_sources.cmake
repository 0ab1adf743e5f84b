target_sources(qorvanel_core PRIVATE
  src/shell/batch_mode.cpp
  src/shell/runner.cpp
  src/shell/startup.cpp
)
