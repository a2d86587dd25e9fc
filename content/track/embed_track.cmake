# Packs the authored track files into one C++ source, so the game carries
# its track inside the binary.
# Usage: cmake -DOUTPUT=<file.cpp> -DROOT=<data dir> -DFILES=<a|b|...> -P embed_track.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(_body "")
set(_table "")
set(_index 0)
foreach(_file ${FILES})
  file(READ "${_file}" _hex HEX)
  string(LENGTH "${_hex}" _hex_length)
  math(EXPR _size "${_hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
  file(RELATIVE_PATH _name "${ROOT}" "${_file}")
  string(APPEND _body "const unsigned char kFile${_index}[${_size} + 1] = {\n    ${_bytes}0x00};\n")
  string(APPEND _table "        {\"${_name}\", {reinterpret_cast<const char*>(kFile${_index}), ${_size}}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from content/track/data at build time; do not edit.
#include \"content/track/embedded_track_files.h\"

namespace velmora::content {
namespace {
${_body}}  // namespace

const std::vector<EmbeddedFile>& EmbeddedTrackFiles() {
    static const std::vector<EmbeddedFile> files{
${_table}    };
    return files;
}

}  // namespace velmora::content
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
