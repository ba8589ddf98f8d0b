# The FFT benchmark runs FFTW's double-precision plans beside the own FFTs.
if(TARGET bench_primitives_fft_bench)
  target_link_libraries(bench_primitives_fft_bench PRIVATE fftw3)
endif()
