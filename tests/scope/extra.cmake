# The export tests decode the scope's JPEG files with libjpeg itself.
find_package(JPEG REQUIRED)
foreach(t IN LISTS WP_TEST_TARGETS)
  target_link_libraries(${t} PRIVATE JPEG::JPEG)
endforeach()
