# The end-to-end tests of the audio road play a "Demo.wav" made by the
# project's own generator; the program tests start the built program.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav Kelvane)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>"
                                               WP_KELVANE="$<TARGET_FILE:Kelvane>")
endforeach()
# The program tests show the program's windows on an X server of their own and
# click in them (tests/support/x_display.h).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WP_XCB REQUIRED IMPORTED_TARGET xcb)
foreach(target IN LISTS WP_TEST_TARGETS)
  target_link_libraries(${target} PRIVATE PkgConfig::WP_XCB)
endforeach()
