# The room wire format, shared by the relay (server/rooms) and the game's room
# client (engine/services). Both include this file; the first defines it.
if(NOT TARGET velmora_protocol_rooms)
  velmora_library(velmora_protocol_rooms AGGREGATE none
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/room_codec.cpp
      ${CMAKE_CURRENT_LIST_DIR}/room_text.cpp
      ${CMAKE_CURRENT_LIST_DIR}/room_wire_reader.cpp
    LINK velmora_protocol)
endif()
