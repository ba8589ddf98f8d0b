# Fake IPP libraries for the binding test, found by bare name through the test
# program's run path. The test maps the Windows library names onto them.
set(wp_fake_ipp_dir ${CMAKE_CURRENT_BINARY_DIR}/fake_libs/primitives_binding_test)
foreach(lib ipps ippcore ippi ippcc)
  add_library(wpfake_${lib} SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/fake_${lib}.c)
  set_target_properties(wpfake_${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${wp_fake_ipp_dir})
  add_dependencies(primitives_binding_test wpfake_${lib})
endforeach()
# A library file that is present but not a shared object.
file(MAKE_DIRECTORY ${wp_fake_ipp_dir})
file(WRITE ${wp_fake_ipp_dir}/libwpfake_corrupt.so "not a shared library\n")

# The FFT tests take FFTW's long-double plans as their reference above 2^12 points.
foreach(target IN LISTS WP_TEST_TARGETS)
  target_link_libraries(${target} PRIVATE fftw3l)
endforeach()

# The FFT and the transforms built on it, and the vector extremes, on the
# narrower vector copies too.
wp_add_simd_limit_tests(primitives_tests primitives "*FFT*:SpectrumProducts*:*Conv*:*Corr*:*Fir*:*FIR*:Statistics.*:ComplexMeasures.*")
