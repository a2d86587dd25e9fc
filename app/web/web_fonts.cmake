# Fonts for the page, packaged into index.data at the paths the game's font
# table names, so the table needs no browser variant. Latin, Cyrillic,
# Vietnamese and Arabic go as they are (about 1.5 MB); the CJK collections
# (40 MB) are cut down to the characters of the text table by
# subset_cjk_fonts.py, which runs again whenever the table changes.
#
# The whole regular collection also sits beside the page in fonts/, for
# what players write outside the table: the page fetches it the first time
# a label misses a CJK character (app/font_loader_web.cpp), so the first
# download stays small.
set(_noto_ttf /usr/share/fonts/truetype/noto)
set(_noto_otf /usr/share/fonts/opentype/noto)
set(_cjk_fonts ${_noto_otf}/NotoSansCJK-Bold.ttc ${_noto_otf}/NotoSansCJK-Regular.ttc)
set(_cjk_dir ${CMAKE_BINARY_DIR}/web-fonts)
set(_texts ${CMAKE_SOURCE_DIR}/content/texts/texts.json)
set(_cjk_subsets ${_cjk_dir}/NotoSansCJK-Bold.ttc ${_cjk_dir}/NotoSansCJK-Regular.ttc)
add_custom_command(OUTPUT ${_cjk_subsets}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/subset_cjk_fonts.py ${_texts} 3 ${_cjk_dir}
          ${_cjk_fonts}
  DEPENDS ${_texts} ${CMAKE_CURRENT_LIST_DIR}/subset_cjk_fonts.py ${_cjk_fonts}
  COMMENT "Cutting the CJK fonts down to the text table's characters"
  VERBATIM)
add_custom_target(velmora_web_fonts DEPENDS ${_cjk_subsets})
add_dependencies(velmora velmora_web_fonts)

set(VELMORA_WEB_FONT_FILES
  ${_noto_ttf}/NotoSans-Bold.ttf ${_noto_ttf}/NotoSans-Regular.ttf
  ${_noto_ttf}/NotoSansArabic-Bold.ttf ${_noto_ttf}/NotoSansArabic-Regular.ttf)
set(VELMORA_WEB_FONT_OPTIONS "")
foreach(_font IN LISTS VELMORA_WEB_FONT_FILES)
  list(APPEND VELMORA_WEB_FONT_OPTIONS "SHELL:--preload-file ${_font}@${_font}")
endforeach()
foreach(_subset IN LISTS _cjk_subsets)
  get_filename_component(_name ${_subset} NAME)
  list(APPEND VELMORA_WEB_FONT_OPTIONS "SHELL:--preload-file ${_subset}@${_noto_otf}/${_name}")
endforeach()
list(APPEND VELMORA_WEB_FONT_FILES ${_cjk_subsets})

set(_fallback_fonts ${_noto_otf}/NotoSansCJK-Regular.ttc)
add_custom_command(TARGET velmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/play/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_fallback_fonts} ${CMAKE_BINARY_DIR}/play/fonts/
  VERBATIM)
