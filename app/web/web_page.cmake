# The browser build of `velmora`: a page (index.html, its script, its
# WebAssembly and a package of the fonts) in <build>/play, which
# velmora-server serves at /play/.
set(_play_dir ${CMAKE_BINARY_DIR}/play)
set_target_properties(velmora PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${_play_dir})

# The fonts sit at the same paths as on the machine, so the game's font
# table needs no browser variant. The CJK collections are cut down to the
# characters of the text table (web_fonts.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/web_fonts.cmake)

target_link_options(velmora PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  # Emscripten's own HTML minifier needs a module Debian does not ship.
  -sMINIFY_HTML=0
  --shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js
  ${VELMORA_WEB_FONT_OPTIONS})
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/pre.js ${VELMORA_WEB_FONT_FILES})
