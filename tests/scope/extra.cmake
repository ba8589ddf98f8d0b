# The export tests decode the scope's JPEG files with libjpeg itself.
find_package(JPEG REQUIRED)
foreach(t IN LISTS WP_TEST_TARGETS)
  target_link_libraries(${t} PRIVATE JPEG::JPEG)
endforeach()

# The layer test reads the scope library's object files with nm: their list
# is written at generation time, the objects themselves exist once the
# library the test links is built.
set(scope_object_list ${CMAKE_CURRENT_BINARY_DIR}/scope_objects.txt)
file(GENERATE OUTPUT ${scope_object_list} CONTENT "$<JOIN:$<TARGET_OBJECTS:scope>,\n>\n")
foreach(t IN LISTS WP_TEST_TARGETS)
  target_compile_definitions(${t} PRIVATE WP_SCOPE_OBJECT_LIST="${scope_object_list}" WP_NM="${CMAKE_NM}")
endforeach()
