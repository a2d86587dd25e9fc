#pragma once
// Small pictures painted by our own code. A picture is a stack of layers,
// each a shape in the square -1..1 (x right, y up) filled with one colour
// over the layers before it. Every pixel is sampled 4 x 4 times, so edges
// are smooth; what no layer covers stays transparent. The painted texture
// belongs to the caller (through the sprite) and to the renderer of the
// launch that draws it, so pictures are painted per scene build.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/sprite.h"

namespace velmora::content::icons {

using Shape = std::function<bool(float x, float y)>;

struct Layer {
    Shape shape;
    glm::vec4 color{1.0f};
};

// The shapes the pictures are made of.
bool Circle(float x, float y, float cx, float cy, float r);
bool Ellipse(float x, float y, float cx, float cy, float rx, float ry);
bool Box(float x, float y, float x0, float y0, float x1, float y1);
bool Polygon(float x, float y, const std::vector<glm::vec2>& points);
// A stroke from a to b with round ends, `half` wide on each side.
bool Bar(float x, float y, glm::vec2 a, glm::vec2 b, float half);
// The five-pointed star the game uses for scores and ratings.
std::vector<glm::vec2> StarPoints(float outer, float inner, glm::vec2 centre);

// A 64 x 64 picture of the layers, the first at the bottom.
engine::SpritePtr Paint(const std::vector<Layer>& layers);

}  // namespace velmora::content::icons
