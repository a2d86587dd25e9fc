#pragma once
// A call by method name at a clip time (a dialog's closing clip ends by
// hiding the dialog, the count-down number calls its update once a second).
#include <string>

#include "engine/core/method_arg.h"

namespace velmora::engine {

struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

}  // namespace velmora::engine
