#pragma once
// The chaser as a template: its heavier figure under "Figure" (shown and
// hidden as it comes near and falls back) and its clips on the root.
#include "engine/core/object_template.h"

namespace velmora::content {

engine::ObjectTemplate ChaserTemplate();

}  // namespace velmora::content
