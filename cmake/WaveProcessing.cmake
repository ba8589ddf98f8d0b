# wp_add_library(<folder> [DEPENDS <libs>...] [LIBS <external libs>...] [EXCLUDE <sub-folders>...])
# One static library per source folder, built from every .cpp below it, so that
# adding a file needs no edit here. Include paths are rooted at the repository:
#   #include "platform/sync/event.h"
# EXCLUDE leaves out sub-folders that are libraries of their own (a layer with
# heavy external dependencies that only a few users link).
#
# The library is installed as lib/libwaveprocessing_<name>.a and exported as
# WaveProcessing::<name>; every header below its folder (the excluded
# sub-folders aside) goes to include/waveprocessing/<folder>/, which installed
# users put on their include path, so the same #include lines hold there.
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
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                            $<INSTALL_INTERFACE:${WP_INSTALL_INCLUDEDIR}>)
  # The headers are C++20: so must be the code that includes them.
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
  # Installed next to other projects' libraries, a plain libdata.a would clash.
  set_target_properties(${name} PROPERTIES OUTPUT_NAME waveprocessing_${name})
  set_property(GLOBAL APPEND PROPERTY WP_LIBRARIES ${name})

  install(TARGETS ${name} EXPORT WaveProcessingTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # The headers as they are at install time, so a header added or moved needs
  # no edit here either; the moc files AUTOMOC generates are compiled into the
  # library and never installed.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(excluded "")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(APPEND excluded REGEX "/${folder}/${sub}(/.*)?$" EXCLUDE)
  endforeach()
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${WP_INSTALL_INCLUDEDIR}/${folder}
          FILES_MATCHING PATTERN "*.h" ${excluded})
endfunction()
