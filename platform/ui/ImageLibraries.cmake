# The image codecs (libjpeg-turbo and libpng) that platform::ui::Image encodes and decodes with.
# Included from platform/ui/CMakeLists.txt; link varlo_image_codecs to get them.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)

add_library(varlo_image_codecs INTERFACE)
target_link_libraries(varlo_image_codecs INTERFACE JPEG::JPEG PNG::PNG)
