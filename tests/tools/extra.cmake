# The tests run the built tools as a developer does, in a folder of their own.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav binding_report)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>"
                                               WP_BINDING_REPORT="$<TARGET_FILE:binding_report>")
endforeach()
