# The installed package: the libraries' export set (WaveProcessing::<library>),
# its configuration and version files with the dependency list the build uses
# too, and a pkg-config file for every library. Test and benchmark targets are
# never installed.
include(CMakePackageConfigHelpers)

get_property(wp_libraries GLOBAL PROPERTY WP_LIBRARIES)
# The libraries among what a library links, and what else it links.
function(wp_library_links library own_out outside_out)
  get_target_property(links ${library} LINK_LIBRARIES)
  set(own "")
  set(outside "")
  foreach(link IN LISTS links)
    if(link IN_LIST wp_libraries)
      list(APPEND own ${link})
    elseif(link AND NOT link MATCHES "^::@")
      list(APPEND outside ${link})
    endif()
  endforeach()
  set(${own_out} ${own} PARENT_SCOPE)
  set(${outside_out} ${outside} PARENT_SCOPE)
endfunction()

# The package's components are the libraries; it finds the outside libraries
# of the requested ones and of the libraries under them.
set(WP_PACKAGE_LIBRARY_LINKS "set(_waveprocessing_libraries ${wp_libraries})")
foreach(library IN LISTS wp_libraries)
  wp_library_links(${library} own outside)
  string(APPEND WP_PACKAGE_LIBRARY_LINKS "\nset(_waveprocessing_links_${library} ${own})")
endforeach()

set(WP_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/WaveProcessing)
install(EXPORT WaveProcessingTargets NAMESPACE WaveProcessing:: DESTINATION ${WP_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/WaveProcessingConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/WaveProcessingConfig.cmake
                              INSTALL_DESTINATION ${WP_PACKAGE_DIR} NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/WaveProcessingConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/WaveProcessingConfig.cmake ${CMAKE_BINARY_DIR}/WaveProcessingConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/WaveProcessingDependencies.cmake
        DESTINATION ${WP_PACKAGE_DIR})

# pkg-config files: waveprocessing-<library> ("_" written "-") for each
# library. The libraries are static, so all they link is public (Requires and
# Libs, nothing .private): a plain
#   pkg-config --cflags --libs waveprocessing-<library>
# links, and its Cflags ask for the C++20 the headers are written in. The
# outside libraries the targets link, as pkg-config modules or linker flags
# (the FFmpeg modules come from the dependency list):
set(WP_PKG_CONFIG_REQUIRES_Qt6::Core Qt6Core)
set(WP_PKG_CONFIG_REQUIRES_Qt6::Gui Qt6Gui)
set(WP_PKG_CONFIG_REQUIRES_Qt6::Widgets Qt6Widgets)
set(WP_PKG_CONFIG_REQUIRES_Qt6::PrintSupport Qt6PrintSupport)
set(WP_PKG_CONFIG_REQUIRES_ALSA::ALSA alsa)
set(WP_PKG_CONFIG_REQUIRES_JPEG::JPEG libjpeg)
set(WP_PKG_CONFIG_LIBS_Threads::Threads -pthread)
set(WP_PKG_CONFIG_LIBS_${CMAKE_DL_LIBS} -l${CMAKE_DL_LIBS})

set(WP_DESCRIPTION_platform_loader "the library loader (libraries by their Windows names)")
set(WP_DESCRIPTION_platform "the platform layer under its libraries")
set(WP_DESCRIPTION_platform_acm "the codec service")
set(WP_DESCRIPTION_platform_acm_chooser "the codec format-choice dialog")
set(WP_DESCRIPTION_framework "pins, operations, locks and component bases")
set(WP_DESCRIPTION_primitives "signal primitives (vectors, FFT, FIR/IIR, statistics)")
set(WP_DESCRIPTION_data "buffers, stream formats, filters, queues and clocks")
set(WP_DESCRIPTION_audio "audio components (player, equaliser, spectrum, logger, output)")
set(WP_DESCRIPTION_scope "the scope display control")
set(WP_DESCRIPTION_editors "the scope's settings dialog")
set(WP_DESCRIPTION_image "image primitives")
set(WP_DESCRIPTION_app "the main form of the demo application")

function(wp_pkg_config_name library out)
  string(REPLACE "_" "-" name "waveprocessing-${library}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The file finds its prefix from its own place, so the package may be
# installed anywhere (cmake --install --prefix).
function(wp_install_pkg_config library)
  wp_library_links(${library} own outside)
  set(requires "")
  foreach(link IN LISTS own)
    wp_pkg_config_name(${link} name)
    list(APPEND requires ${name})
  endforeach()
  set(libs "")
  foreach(link IN LISTS outside)
    string(REGEX REPLACE "^PkgConfig::" "" pkg_config_prefix ${link})
    if(DEFINED WP_PKG_CONFIG_REQUIRES_${link})
      list(APPEND requires ${WP_PKG_CONFIG_REQUIRES_${link}})
    elseif(link MATCHES "^PkgConfig::" AND DEFINED WP_PKG_CONFIG_MODULES_${pkg_config_prefix})
      list(APPEND requires ${WP_PKG_CONFIG_MODULES_${pkg_config_prefix}})
    elseif(DEFINED WP_PKG_CONFIG_LIBS_${link})
      list(APPEND libs ${WP_PKG_CONFIG_LIBS_${link}})
    else()
      message(FATAL_ERROR "${library} links ${link}, which its pkg-config file cannot name: "
                          "add it to ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES requires)
  list(REMOVE_DUPLICATES libs)
  list(JOIN requires " " requires)
  list(JOIN libs " " libs)
  set(description "${WP_DESCRIPTION_${library}}")
  if(NOT description)
    set(description "the ${library} library")
  endif()
  wp_pkg_config_name(${library} name)
  file(RELATIVE_PATH to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" to_prefix ${to_prefix})
  set(lines "prefix=\${pcfiledir}/${to_prefix}"
            "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}"
            "includedir=\${prefix}/${WP_INSTALL_INCLUDEDIR}"
            ""
            "Name: ${name}"
            "Description: Wave processing system: ${description}"
            "Version: ${PROJECT_VERSION}")
  if(requires)
    list(APPEND lines "Requires: ${requires}")
  endif()
  string(STRIP "-L\${libdir} -lwaveprocessing_${library} ${libs}" libs)
  list(APPEND lines "Libs: ${libs}" "Cflags: -I\${includedir} -std=c++20")
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc CONTENT "${text}\n")
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

foreach(library IN LISTS wp_libraries)
  wp_install_pkg_config(${library})
endforeach()
