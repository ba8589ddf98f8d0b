# The installed package: the libraries' export set (WaveProcessing::<library>),
# its configuration and version files with the dependency list the build uses
# too, and pkg-config files for the libraries users outside CMake link most:
# the signal primitives and the image library, with the platform layer below
# them. Test and benchmark targets are never installed.
include(CMakePackageConfigHelpers)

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

# wp_install_pkg_config(<library> DESCRIPTION <text> [REQUIRES <modules>...] [LIBS <flags>...])
# waveprocessing-<library>.pc for the installed static library. What it needs
# of other packages and libraries is private: static users link with
#   pkg-config --static --cflags --libs waveprocessing-<library>
# The file finds its prefix from its own place, so the package may be
# installed anywhere (cmake --install --prefix).
function(wp_install_pkg_config library)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "REQUIRES;LIBS" ${ARGN})
  file(RELATIVE_PATH to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" to_prefix ${to_prefix})
  set(lines "prefix=\${pcfiledir}/${to_prefix}"
            "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}"
            "includedir=\${prefix}/${WP_INSTALL_INCLUDEDIR}"
            ""
            "Name: waveprocessing-${library}"
            "Description: ${ARG_DESCRIPTION}"
            "Version: ${PROJECT_VERSION}")
  if(ARG_REQUIRES)
    list(JOIN ARG_REQUIRES " " requires)
    list(APPEND lines "Requires.private: ${requires}")
  endif()
  list(APPEND lines "Libs: -L\${libdir} -lwaveprocessing_${library}")
  if(ARG_LIBS)
    list(JOIN ARG_LIBS " " libs)
    list(APPEND lines "Libs.private: ${libs}")
  endif()
  list(APPEND lines "Cflags: -I\${includedir}")
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/pkgconfig/waveprocessing-${library}.pc CONTENT "${text}\n")
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/waveprocessing-${library}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# The same dependencies as the libraries' targets: platform links Qt, ALSA,
# libjpeg, libdl and threads; primitives links platform; image links primitives.
wp_install_pkg_config(platform DESCRIPTION "Wave processing system: the platform layer under its libraries"
                      REQUIRES Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport alsa libjpeg LIBS -ldl -pthread)
wp_install_pkg_config(primitives
                      DESCRIPTION "Wave processing system: signal primitives (vectors, FFT, FIR/IIR, statistics)"
                      REQUIRES waveprocessing-platform)
wp_install_pkg_config(image DESCRIPTION "Wave processing system: image primitives"
                      REQUIRES waveprocessing-primitives)
