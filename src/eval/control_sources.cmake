target_sources(qorvanel_core PRIVATE
)
