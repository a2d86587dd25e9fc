# What the web target builds and links differently, included by Velmora.cmake
# when the compiler is emscripten. The game's modules are built; tests,
# benchmarks and the server stay native.
if(NOT VELMORA_MODULES)
  file(GLOB _velmora_web_lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/game/*/CMakeLists.txt)
  set(VELMORA_MODULES protocol content app tests/web)
  foreach(_list IN LISTS _velmora_web_lists)
    get_filename_component(_dir ${_list} DIRECTORY)
    list(APPEND VELMORA_MODULES ${_dir})
  endforeach()
endif()

# The browser gives WebGL2 (GL ES 3.0) and Web Audio behind emscripten's own
# GL and OpenAL; these pkg-config files stand in for libepoxy and OpenAL Soft.
set(_velmora_web_pc ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(MAKE_DIRECTORY ${_velmora_web_pc})
file(WRITE ${_velmora_web_pc}/epoxy.pc
  "Name: epoxy\nDescription: WebGL2 through emscripten\nVersion: 1.5\n"
  "Cflags: -I${CMAKE_CURRENT_LIST_DIR}/include\nLibs: -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2\n")
file(WRITE ${_velmora_web_pc}/openal.pc
  "Name: openal\nDescription: Web Audio through emscripten\nVersion: 1.1\nLibs: -lopenal\n")
set(ENV{PKG_CONFIG_LIBDIR} "${_velmora_web_pc}:$ENV{PKG_CONFIG_LIBDIR}")

# libc++ of this emscripten lacks <coroutine> and from_chars for doubles.
add_compile_options(-I${CMAKE_CURRENT_LIST_DIR}/compat)

# emcc's JavaScript passes at link time use Debian's node modules.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Shared headers keep members only the native sources use (the SDL window,
# the EGL context), which clang reports in the web sources; class/struct
# mismatches matter only to another platform's ABI; coroutines come from
# the toolchain's std::experimental (compat/coroutine).
target_compile_options(velmora_warnings INTERFACE -Wno-unused-private-field -Wno-mismatched-tags
  -Wno-deprecated-experimental-coroutine)

# Libraries named bare (stb) are found in the prefix.
link_directories(${VELMORA_WEB_PREFIX}/lib)
