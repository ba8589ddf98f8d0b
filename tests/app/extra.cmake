# The end-to-end tests of the audio road play a "Demo.wav" made by the
# project's own generator.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>")
endforeach()
