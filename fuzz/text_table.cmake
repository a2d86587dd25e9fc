# The text table reader and its check, fed arbitrary documents: the content
# checker reads the data file from disk, where it may be damaged.
set(_texts_cpp ${CMAKE_BINARY_DIR}/text_table_fuzz/embedded_texts.cpp)
add_custom_command(
  OUTPUT ${_texts_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${VELMORA_ROOT}/content/texts/texts.json -DOUTPUT=${_texts_cpp}
          -DFUNCTION=EmbeddedTextsJson -DHEADER=game/localization/embedded_texts.h
          -P ${VELMORA_ROOT}/game/localization/embed_file.cmake
  DEPENDS ${VELMORA_ROOT}/content/texts/texts.json ${VELMORA_ROOT}/game/localization/embed_file.cmake
  VERBATIM)
velmora_fuzzer(text_table_fuzz
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/text_table_fuzz.cpp
    ${VELMORA_ROOT}/game/localization/text_table.cpp
    ${VELMORA_ROOT}/game/localization/text_table_check.cpp
    ${VELMORA_ROOT}/game/localization/all_languages.cpp
    ${_texts_cpp})
