#pragma once
// Compiles a vertex and a fragment stage and links them into a program.
// On any failure the result owns nothing, every shader and program made on
// the way is deleted, and `error` names the step that failed with the
// driver's log. Needs a current GL context.
#include <string>

#include "engine/render/gl_object.h"

namespace velmora::engine {

GlProgram LinkGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        std::string& error);

}  // namespace velmora::engine
