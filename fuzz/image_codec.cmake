# Picture decoding of untrusted bytes, with the avatar size limit.
find_package(spdlog REQUIRED)
velmora_fuzzer(image_codec_fuzz
  SOURCES
    ${VELMORA_ROOT}/fuzz/image_codec_fuzz.cpp
    ${VELMORA_ROOT}/engine/render/image_codec.cpp
  LINK stb spdlog::spdlog)
