# wp_add_library(<folder> [DEPENDS <libs>...] [LIBS <external libs>...] [EXCLUDE <sub-folders>...])
# One static library per source folder, built from every .cpp below it, so that
# adding a file needs no edit here. Include paths are rooted at the repository:
#   #include "platform/sync/event.h"
# EXCLUDE leaves out sub-folders that are libraries of their own (a layer with
# heavy external dependencies that only a few users link).
function(wp_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A folder laid out before its first source file builds nothing yet.
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY WP_LIBRARIES ${name})
endfunction()
