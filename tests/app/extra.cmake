# The end-to-end tests of the audio road play a "Demo.wav" made by the
# project's own generator; the program tests start the built program.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav Kelvane)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>"
                                               WP_KELVANE="$<TARGET_FILE:Kelvane>")
endforeach()
