# The image benchmarks compare with OpenCV 4.6 (installed by
# scripts/install-bench-deps), linked into the benchmark programs only. Without
# it the image programs are left out of the build and the comparison is skipped.
find_package(OpenCV 4 QUIET COMPONENTS core imgproc)
if(OpenCV_FOUND)
  foreach(target IN LISTS WP_BENCH_TARGETS)
    target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
    target_include_directories(${target} SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
  endforeach()
else()
  message(STATUS "OpenCV not found: the image comparison with OpenCV is skipped "
                 "(scripts/install-bench-deps installs it)")
  set_target_properties(${WP_BENCH_TARGETS} PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
