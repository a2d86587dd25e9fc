#include "engine/core/math_util.h"

#include <cstdio>

namespace velmora::engine {

std::string FloatToText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;  // "%g" never uses a locale's comma in the C locale we run in
}

}  // namespace velmora::engine
