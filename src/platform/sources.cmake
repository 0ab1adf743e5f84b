target_sources(qorvanel_core PRIVATE
  src/platform/faults.cpp
  src/platform/channels.cpp
)
