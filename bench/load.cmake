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
  # The room load drives real room clients: the game's WebSocket room socket,
  # linked from its module rather than compiled a second time (it is the
  # slowest file of the tree to compile).
  target_sources(velmora-load PRIVATE ${CMAKE_CURRENT_LIST_DIR}/load/room_latency.cpp)
  target_link_libraries(velmora-load PRIVATE velmora_engine_services)
  target_compile_definitions(velmora-load PRIVATE VELMORA_LOAD_ROOMS=1)
endif()
