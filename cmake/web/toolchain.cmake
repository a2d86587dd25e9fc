# The web target: Debian's emscripten, with the libraries that
# scripts/install-web-deps built into a prefix (VELMORA_WEB_PREFIX, default
# build/web-prefix of this tree). Header-only libraries come from the
# machine's -dev packages through the prefix; the few CMake packages they
# ship as compiled libraries natively are described for the web in config/.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{VELMORA_WEB_PREFIX})
  set(VELMORA_WEB_PREFIX "$ENV{VELMORA_WEB_PREFIX}" CACHE PATH "The web libraries' prefix" FORCE)
else()
  get_filename_component(_velmora_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
  set(VELMORA_WEB_PREFIX "${_velmora_root}/build/web-prefix" CACHE PATH "The web libraries' prefix")
endif()
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/stamp")
  message(FATAL_ERROR "No web libraries in ${VELMORA_WEB_PREFIX}: run scripts/install-web-deps")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VELMORA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${VELMORA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
foreach(_pkg spdlog nlohmann_json Boost)
  set(${_pkg}_DIR "${CMAKE_CURRENT_LIST_DIR}/config" CACHE PATH "")
endforeach()
