# The FFT benchmark runs FFTW's double-precision plans beside the own FFTs.
if(TARGET bench_primitives_fft_bench)
  target_link_libraries(bench_primitives_fft_bench PRIVATE fftw3)
endif()

# The bit check of the own FFTs' outputs (no comparison library): its output
# stays the same across changes that only move memory passes.
if(TARGET primitives)
  add_executable(bench_primitives_fft_bits ${CMAKE_CURRENT_SOURCE_DIR}/primitives/fft_bits.cpp)
  target_link_libraries(bench_primitives_fft_bits PRIVATE primitives)
  target_include_directories(bench_primitives_fft_bits PRIVATE ${CMAKE_SOURCE_DIR})
endif()

# The cost of making the own records beside FFTW's planning.
if(TARGET bench_primitives_fft_init_bench)
  target_link_libraries(bench_primitives_fft_init_bench PRIVATE fftw3)
endif()

# The own FFTs' error beside FFTW's, against FFTW's long-double transforms.
if(TARGET bench_primitives_fft_accuracy_bench)
  target_link_libraries(bench_primitives_fft_accuracy_bench PRIVATE fftw3 fftw3l)
endif()
