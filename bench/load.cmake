# velmora-load: the server's load tool (uploads, board reads, room relay).
find_package(Boost REQUIRED)
set(_velmora_load_sources
  ${CMAKE_CURRENT_LIST_DIR}/load/http_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load/latency_stats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load/reply_reader.cpp)
add_executable(velmora-load ${_velmora_load_sources})
target_link_libraries(velmora-load PRIVATE velmora_warnings velmora_server Boost::headers)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/load/room_latency.cpp)
  # The room load drives real room clients: the game's WebSocket room socket.
  target_sources(velmora-load PRIVATE ${CMAKE_CURRENT_LIST_DIR}/load/room_latency.cpp
                                      ${CMAKE_SOURCE_DIR}/engine/services/room_socket.cpp)
  target_compile_definitions(velmora-load PRIVATE VELMORA_LOAD_ROOMS=1)
endif()
