/*
 * Tracks the enabled bend controllers and computes how far their bend moves a point. Current packs
 * the first controller's values into a vector, which OffsetAt reads in that same order.
 */
#include "engine/render/curved_world.h"

#include <algorithm>
#include <vector>

namespace velmora::engine {
namespace {
std::vector<CurvedWorld*>& ActiveControllers() {
    static std::vector<CurvedWorld*> list;
    return list;
}
void Forget(CurvedWorld* c) {
    auto& list = ActiveControllers();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

glm::vec4 CurvedWorld::Current() {
    auto& list = ActiveControllers();
    if (list.empty()) return glm::vec4(0.0f);
    const CurvedWorld* c = list.front();
    return {c->horizontalBend, c->verticalBend, c->horizontalBias, c->verticalBias};
}

glm::vec2 CurvedWorld::OffsetAt(const glm::vec4& bend, float depth) {
    // With bend 2, bias 10 and depth 60, the offset is 2 * 50 * 50 / 1000 = 5 units; nearer than
    // the bias it is zero.
    const float dh = std::max(0.0f, depth - bend.z), dv = std::max(0.0f, depth - bend.w);
    return {bend.x * dh * dh * kScale, -bend.y * dv * dv * kScale};
}

void CurvedWorld::OnEnable() {
    Forget(this);
    ActiveControllers().push_back(this);
}

void CurvedWorld::OnDisable() { Forget(this); }

CurvedWorld::~CurvedWorld() { Forget(this); }

}  // namespace velmora::engine
