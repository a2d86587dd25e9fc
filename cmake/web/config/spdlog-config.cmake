# spdlog and fmt header-only: the machine's compiled libraries are native.
if(NOT TARGET spdlog::spdlog)
  add_library(spdlog::spdlog INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY"
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_PREFIX}/include")
endif()
set(spdlog_FOUND TRUE)
