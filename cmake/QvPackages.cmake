# qv_link_packages(<target> <pkg-config modules...>) links a layer with the libraries of the
# modules. Where every one of them has a static archive, the archives are linked: each shared
# library costs every run of the program the loader's time to map and relocate it, and these
# small ones add up to about a millisecond. Elsewhere the shared libraries are linked.
find_package(PkgConfig REQUIRED)
option(QV_STATIC_PACKAGES "Link the small libraries (libedit, ncurses, libsixel, libpng) statically when their archives are installed" ON)

function(qv_link_packages target)
  set(prefix QV_PKG_${target})
  pkg_check_modules(${prefix} REQUIRED ${ARGN})
  set(archives)
  set(all_found ${QV_STATIC_PACKAGES})
  foreach(name IN LISTS ${prefix}_STATIC_LIBRARIES)
    # the C library's parts stay shared
    if(name MATCHES "^(c|m|dl|pthread|rt)$")
      list(APPEND archives ${name})
      continue()
    endif()
    find_library(QV_ARCHIVE_${name} NAMES lib${name}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
    if(NOT QV_ARCHIVE_${name})
      set(all_found OFF)
    endif()
    list(APPEND archives ${QV_ARCHIVE_${name}})
  endforeach()
  target_include_directories(${target} SYSTEM PUBLIC ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${target} PUBLIC ${${prefix}_CFLAGS_OTHER})
  if(all_found)
    target_link_libraries(${target} PUBLIC ${archives})
  else()
    target_link_libraries(${target} PUBLIC ${${prefix}_LINK_LIBRARIES})
  endif()
endfunction()
