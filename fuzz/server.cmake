# Fuzz targets of the score server's wire formats.
set(_velmora_protocol_sources
  ${VELMORA_ROOT}/protocol/board_row.cpp
  ${VELMORA_ROOT}/protocol/form_fields.cpp
  ${VELMORA_ROOT}/protocol/goal_record.cpp
  ${VELMORA_ROOT}/protocol/score_upload.cpp
  ${VELMORA_ROOT}/protocol/text_checks.cpp)
velmora_fuzzer(server_form_fuzz SOURCES server_form_fuzz.cpp ${_velmora_protocol_sources})
velmora_fuzzer(server_goal_fuzz SOURCES server_goal_fuzz.cpp ${_velmora_protocol_sources})
