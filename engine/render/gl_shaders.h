#pragma once
// The renderer's shader sources, written once in the common subset of GLSL
// 3.30 core and GLSL ES 3.00; Prelude() supplies the version line and the
// precision statements that differ.
#include <string>

namespace velmora::engine::gl_shaders {

std::string Prelude(bool gles);

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace velmora::engine::gl_shaders
