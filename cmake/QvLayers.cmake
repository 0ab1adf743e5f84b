# One static library per folder of src/. A layer names the layers it builds on; its link line
# then states the architecture, and check_layers.cmake fails the build when a file includes a
# header of a folder its layer does not build on (directly or through another layer).
set_property(GLOBAL PROPERTY QV_LAYER_SPEC "")

# qv_layer(<folder> SOURCES <files...> [LAYERS <folders...>] [LIBRARIES <targets...>])
function(qv_layer folder)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LAYERS;LIBRARIES" ${ARGN})
  add_library(qv_${folder} STATIC ${LAYER_SOURCES})
  target_include_directories(qv_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(layer IN LISTS LAYER_LAYERS)
    target_link_libraries(qv_${folder} PUBLIC qv_${layer})
  endforeach()
  if(LAYER_LIBRARIES)
    target_link_libraries(qv_${folder} PUBLIC ${LAYER_LIBRARIES})
  endif()
  string(JOIN "," layers ${LAYER_LAYERS})
  set_property(GLOBAL APPEND PROPERTY QV_LAYER_SPEC "${folder}=${layers}")
endfunction()

# The check runs on every build; it reads only the include lines, so it is quick.
function(qv_check_layers)
  get_property(spec GLOBAL PROPERTY QV_LAYER_SPEC)
  string(REPLACE ";" "|" spec "${spec}")
  add_custom_target(layer_check ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src "-DSPEC=${spec}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that includes point only to lower layers"
    VERBATIM)
endfunction()
