# The image benchmarks compare with OpenCV 4.6 (installed by
# scripts/install-bench-deps), linked into the benchmark programs only.
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc)
foreach(target IN LISTS WP_BENCH_TARGETS)
  target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
  target_include_directories(${target} SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
endforeach()
