# A small shared library the loader test finds by bare name, mapped under a
# Windows library name.
add_library(wpfake SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/fake_library.c)
set_target_properties(wpfake PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fake_libs/platform_loader_test)
add_dependencies(platform_loader_test wpfake)
