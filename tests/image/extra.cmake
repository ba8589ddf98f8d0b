# Fake IPP and DirectX libraries for the image binding test, found by bare name
# through the test program's run path; the test maps the Windows names onto them.
set(wp_fake_image_dir ${CMAKE_CURRENT_BINARY_DIR}/fake_libs/image_image_binding_test)
foreach(lib ippi_image ippcc_image ipps_image ddraw ddraw_nokey)
  add_library(wpfake_${lib} SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/fake_${lib}.c)
  set_target_properties(wpfake_${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${wp_fake_image_dir})
  add_dependencies(image_image_binding_test wpfake_${lib})
endforeach()

# The dispatched loops (median, box, erosion and dilation, fixed masks and
# convolution, colour models, thresholds, scaled arithmetic, lookup tables,
# resize, the 8u linear rows of the warps and remap), on the baseline copies too.
wp_add_simd_limit_tests(image_tests image
  "ImageRankFilters*:BoxFilterCore*:ImageErodeDilate*:Morphology*:ImageFixedFilters*:ImageConvolution*:ImageColourModels*:ImageColourTwist*:ImageColourToGrey*:GreyWeights*:ImageThreshold*:ScaleFactorRule*:PixelOpsSweep*:ImageLookupTables*:Resize*:ImageLinearRows*:ImageRemap*:WarpAffine*:ImagePerspective*:ImageBilinear*:ImageRotate*")

# The argument probe again on the baseline copies of the dispatched loops,
# shard by shard as its discovered tests run.
foreach(shard RANGE 7)
  add_test(NAME image_argument_probe_baseline_copies_${shard}
    COMMAND image_argument_probe_test --gtest_filter=Shards/ArgumentProbe.NoCallFaults/${shard})
  set_tests_properties(image_argument_probe_baseline_copies_${shard} PROPERTIES
    LABELS "image"
    ENVIRONMENT "OWN_SIMD_LIMIT=baseline;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endforeach()
