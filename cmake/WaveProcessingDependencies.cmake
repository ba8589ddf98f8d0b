# The outside libraries the libraries link, listed once for the build and for
# the installed package: WaveProcessingConfig.cmake includes this same file, so
# a dependency added here is found for the package's users too. The includer
# defines the two commands: the build finds each one REQUIRED, the package
# with find_dependency (its users' find_package fails with a message instead).
#   wp_dependency(<find_package arguments>)
#   wp_pkg_config_dependency(<prefix> <pkg-config modules>...)
#       makes the imported target PkgConfig::<prefix>
wp_dependency(Threads)
wp_dependency(Qt6 COMPONENTS Core Gui Widgets PrintSupport)
wp_dependency(ALSA)
wp_dependency(JPEG)
# The codec service: FFmpeg's codecs and its resampler.
wp_pkg_config_dependency(WP_FFMPEG libavcodec libavutil libswresample)
