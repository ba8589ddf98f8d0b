# The end-to-end tests of the audio road play a "Demo.wav" made by the
# project's own generator.
foreach(target IN LISTS WP_TEST_TARGETS)
  add_dependencies(${target} make_demo_wav)
  target_compile_definitions(${target} PRIVATE WP_MAKE_DEMO_WAV="$<TARGET_FILE:make_demo_wav>")
endforeach()

# The equaliser's sample reading and writing and the splitter's extraction, on
# the narrower vector copies too.
wp_add_simd_limit_tests(audio_tests audio "EqualizerFilterBank.*:EqualizerKernel.*:SplitterTest.*:SpectrumTest.*")

# The table of wave layouts reads what the road wrote with libsndfile too.
if(TARGET audio_threads_appcore_tests)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WP_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  target_link_libraries(audio_threads_appcore_tests PRIVATE PkgConfig::WP_SNDFILE)
endif()
