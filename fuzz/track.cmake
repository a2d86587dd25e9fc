# The authored track's readers: piece files and the scene table.
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
velmora_fuzzer(track_content_fuzz
  SOURCES
    ${VELMORA_ROOT}/fuzz/track_content_fuzz.cpp
    ${VELMORA_ROOT}/content/track/json_reader.cpp
    ${VELMORA_ROOT}/content/track/piece_data.cpp
    ${VELMORA_ROOT}/content/track/scene_table.cpp
    ${VELMORA_ROOT}/game/state/enum_names.cpp
  LINK nlohmann_json::nlohmann_json)
