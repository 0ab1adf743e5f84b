target_sources(qorvanel_core PRIVATE
  src/model/chain.cpp
  src/model/expr.cpp
  src/model/keyed_entries.cpp
  src/model/store.cpp
  src/model/workspace.cpp
)
