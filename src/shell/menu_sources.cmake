# The pull-down menu engine.
target_sources(qorvanel_core PRIVATE
)
