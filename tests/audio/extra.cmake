# The end-to-end tests of the audio road play a "Demo.wav" made by the
# project's own generator.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>")
endforeach()

# The equaliser's sample reading and writing and the splitter's extraction, on
# the narrower vector copies too.
wp_add_simd_limit_tests(audio_tests audio "EqualizerFilterBank.*:EqualizerKernel.*:SplitterTest.*:SpectrumTest.*")
