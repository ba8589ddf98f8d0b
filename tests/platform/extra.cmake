# A small shared library the loader test finds by bare name, mapped under a
# Windows library name.
add_library(wpfake SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/fake_library.c)
set_target_properties(wpfake PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fake_libs/platform_loader_test)
add_dependencies(platform_loader_test wpfake)

# The wave-file and codec tests check files with libsndfile as an independent
# reader, and run the codec service.
if(TARGET platform_codecs_tests)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WP_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  target_link_libraries(platform_codecs_tests PRIVATE PkgConfig::WP_SNDFILE)
  if(TARGET platform_acm)
    target_link_libraries(platform_codecs_tests PRIVATE platform_acm)
  endif()
endif()

# The drag tests drive the top-level window with QTest, as the window system
# delivers input.
if(TARGET platform_gui_appgui_tests)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(platform_gui_appgui_tests PRIVATE Qt6::Test)
endif()
