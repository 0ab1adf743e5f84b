# The terminal front end (ncursesw), linked into the program only; how it shows the graphics
# screen needs no terminal and is part of the core library, where the tests reach it.
target_sources(qorvanel_core PRIVATE src/platform/terminal_picture.cpp)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(NCURSESW IMPORTED_TARGET ncursesw)
endif()
add_library(qorvanel_terminal STATIC
  src/platform/terminal.cpp
  src/platform/terminal_probe.cpp
  src/platform/terminal_restore.cpp
)
# The wide-character interface of curses (cchar_t, get_wch) is needed for code page 437.
target_compile_definitions(qorvanel_terminal PRIVATE NCURSES_WIDECHAR=1)
target_link_libraries(qorvanel_terminal PUBLIC qorvanel_core)
if(NCURSESW_FOUND)
  target_link_libraries(qorvanel_terminal PRIVATE PkgConfig::NCURSESW)
else()
  set(CURSES_NEED_WIDE TRUE)
  find_package(Curses REQUIRED)
  target_include_directories(qorvanel_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
  target_compile_options(qorvanel_terminal PRIVATE ${CURSES_CFLAGS})
  target_link_libraries(qorvanel_terminal PRIVATE ${CURSES_LIBRARIES})
endif()
target_link_libraries(qorvanel PRIVATE qorvanel_terminal)
