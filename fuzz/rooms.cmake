# The room message parser, on both directions of the protocol.
velmora_fuzzer(rooms_message_fuzz
  SOURCES
    ${VELMORA_ROOT}/fuzz/rooms_message_fuzz.cpp
    ${VELMORA_ROOT}/protocol/rooms/room_codec.cpp
    ${VELMORA_ROOT}/protocol/rooms/room_text.cpp
    ${VELMORA_ROOT}/protocol/rooms/room_wire_reader.cpp
    ${VELMORA_ROOT}/protocol/text_checks.cpp)
