# The graphics canvas, its fonts and PNG pictures.
target_sources(qorvanel_core PRIVATE
)
