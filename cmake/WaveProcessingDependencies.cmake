# The outside libraries the libraries link, listed once for the build and for
# the installed package: WaveProcessingConfig.cmake includes this same file, so
# a dependency added here is found for the package's users too. Each line
# names the libraries that link the dependency themselves (those built on them
# get it through them), so that the package finds only what its users' chosen
# components need. The includer defines the two commands: the build finds
# each one REQUIRED, the package with find_dependency (its users' find_package
# fails with a message instead).
#   wp_dependency(<libraries> <find_package arguments>)
#   wp_pkg_config_dependency(<libraries> <prefix> <pkg-config modules>...)
#       makes the imported target PkgConfig::<prefix>
wp_dependency("platform_loader;platform" Threads)
wp_dependency(platform Qt6 COMPONENTS Core Gui Widgets PrintSupport)
wp_dependency(platform ALSA)
wp_dependency(platform JPEG)
# The codec service: FFmpeg's codecs and its resampler.
wp_pkg_config_dependency(platform_acm WP_FFMPEG libavcodec libavutil libswresample)
