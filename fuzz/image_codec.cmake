# Picture decoding of untrusted bytes, with the avatar size limit.
find_package(spdlog REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
velmora_fuzzer(image_codec_fuzz
  SOURCES
    ${VELMORA_ROOT}/fuzz/image_codec_fuzz.cpp
    ${VELMORA_ROOT}/engine/render/image_codec.cpp
    ${VELMORA_ROOT}/engine/render/jpeg_decoder.cpp
    ${VELMORA_ROOT}/engine/render/png_decoder.cpp
  LINK PNG::PNG JPEG::JPEG stb spdlog::spdlog)
