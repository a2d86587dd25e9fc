#pragma once
// The curved-world controller: four values that bend everything drawn by
// the 3D cameras, so a straight road looks like it curves away.
//
// In camera space, a vertex at depth d (distance ahead of the camera) moves
//   sideways by horizontalBend * max(0, d - horizontalBias)^2 / 1000 (positive: right)
//   and down by verticalBend   * max(0, d - verticalBias)^2   / 1000 (positive: down)
// so zero bend is straight, the bias keeps the near road straight for that
// many units, and the bend grows with the square of the distance.
//
// The bend applies only while this component is active and enabled: hiding
// the controller's object (the bent-world setting switched off) straightens
// the world at once. With several active controllers the first one counts.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::engine {

class CurvedWorld : public Component {
  public:
    static constexpr float kScale = 0.001f;

    float horizontalBend = 0.0f;
    float verticalBend = 0.0f;
    float horizontalBias = 0.0f;
    float verticalBias = 0.0f;

    void SetBend(float horizontal, float vertical, float biasHorizontal, float biasVertical) {
        horizontalBend = horizontal;
        verticalBend = vertical;
        horizontalBias = biasHorizontal;
        verticalBias = biasVertical;
    }

    // (horizontal bend, vertical bend, horizontal bias, vertical bias) in
    // effect this frame; zeros when no controller is active.
    static glm::vec4 Current();
    // The same displacement the vertex stage applies, for picking and tests:
    // a camera-space offset (x right, y up) of a point `depth` units ahead.
    static glm::vec2 OffsetAt(const glm::vec4& bend, float depth);

    void OnEnable() override;
    void OnDisable() override;
    ~CurvedWorld() override;
};

}  // namespace velmora::engine
