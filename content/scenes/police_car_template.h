#pragma once
// The chaser's patrol car, parked behind the runner on the main page and
// left behind when a run starts: a dark-and-white body with a light bar.
#include "engine/core/object_template.h"

namespace velmora::content {

engine::ObjectTemplate PoliceCarTemplate();

}  // namespace velmora::content
