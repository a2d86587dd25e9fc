/*
 * Generates coloured meshes with texture coordinates for simple solids and flat sheets. Cylinder,
 * Capsule and Sphere describe a (radius, y) outline that Lathe spins around the y axis, the boxes
 * bend a grid on each of six faces, and Plane and SoftDisc lay their vertices out at y = 0.
 * Vertices come first, then indices, then OrientOutwards settles the winding and the bounds are
 * computed. That order is required, because both the degenerate test in AddTriangle and the
 * winding test read vertex positions.
 */
#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace velmora::engine {
namespace {

// Every procedural shape but the plane is convex, so each triangle is turned
// to face away from the centre. The world is left-handed (x right, y up, z
// ahead): a face seen counter-clockwise from outside has its cross product
// pointing inwards.
void OrientOutwards(Mesh& mesh, glm::vec3 center) {
    auto& v = mesh.vertices;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 a = v[mesh.indices[t]].position, b = v[mesh.indices[t + 1]].position,
                  c = v[mesh.indices[t + 2]].position;
        // Runs from the given centre to the triangle's centroid; only the sign of its dot product
        // with the face normal counts, so it is not normalised.
        glm::vec3 outward = (a + b + c) / 3.0f - center;
        if (glm::dot(glm::cross(b - a, c - a), outward) > 0)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
              pc = mesh.vertices[c].position;
    // The cross product's length is twice the triangle's area. A right triangle with legs of 1e-5
    // gives 1e-10 and is dropped, so shapes must be built well above that scale. The vertices stay
    // in the list.
    if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-9f) return;  // collapsed at a pole
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Turns a profile (radius, y), top to bottom, around the y axis.
MeshPtr Lathe(const std::vector<glm::vec2>& profile, int segments, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    // Fewer than three segments cannot enclose a volume.
    segments = std::max(segments, 3);
    // Each ring repeats its first position at the end. The two copies carry u = 0 and u = 1; with
    // a shared vertex the texture would run backwards across the last segment.
    const int ring = segments + 1;
    for (size_t p = 0; p < profile.size(); ++p) {
        for (int s = 0; s <= segments; ++s) {
            float angle = glm::two_pi<float>() * float(s) / float(segments);
            MeshVertex vertex;
            vertex.position = {profile[p].x * std::cos(angle), profile[p].y,
                               profile[p].x * std::sin(angle)};
            // v advances by profile point, not by distance along the outline. The division needs a
            // profile of at least two points.
            vertex.uv = {float(s) / float(segments), float(p) / float(profile.size() - 1)};
            vertex.color = color;
            mesh->vertices.push_back(vertex);
        }
    }
    for (size_t p = 0; p + 1 < profile.size(); ++p) {
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on one ring, c and d lie below them on the next. With 8
            // segments a ring has 9 vertices, so p = 1, s = 2 gives a = 11, b = 12, c = 20, d =
            // 21.
            uint32_t a = uint32_t(p * ring + s), b = a + 1, c = a + ring, d = c + 1;
            AddTriangle(*mesh, a, c, b);
            AddTriangle(*mesh, b, c, d);
        }
    }
    // The winding test measures from the origin, so a profile has to describe a convex shape
    // around it.
    OrientOutwards(*mesh, glm::vec3(0.0f));
    mesh->RecalculateBounds();
    return mesh;
}

// Walks a quarter circle in steps + 1 points, going down in y: the top half from pole to equator,
// the bottom half from equator to pole. That lets the two be joined into one profile for Lathe.
// Radius 1, centre 0 and 2 steps give about (0, 1), (0.71, 0.71), (1, 0) for the top.
std::vector<glm::vec2> Hemisphere(float radius, float centerY, int steps, bool top) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= steps; ++i) {
        float a = glm::half_pi<float>() * float(i) / float(steps);
        if (top)
            profile.push_back({radius * std::sin(a), centerY + radius * std::cos(a)});
        else
            profile.push_back({radius * std::cos(a), centerY - radius * std::sin(a)});
    }
    return profile;
}

}  // namespace

MeshPtr MeshFactory::Box(glm::vec3 size, glm::u8vec4 color) {
    // With no radius each axis has just its two end samples, so the box has 24 vertices and 12
    // triangles. Faces do not share corners, which gives each its own 0 to 1 texture range.
    return RoundedBox(size, 0.0f, 0, color);
}

MeshPtr MeshFactory::RoundedBox(glm::vec3 size, float radius, int segments, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // Limiting the radius to half the shortest side keeps `inner` from going negative. Size (2, 1,
    // 4) with radius 0.8 is cut to 0.5, leaving inner (0.5, 0, 1.5).
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) segments = 0;
    const glm::vec3 inner = half - radius;
    // Grid coordinates along each axis: the rounded band in `segments` steps
    // at both ends, one flat span between.
    auto axisSamples = [&](float h, float in) {
        std::vector<float> s;
        for (int k = 0; k <= segments; ++k)
            s.push_back(-h + (h - in) * float(k) / float(std::max(segments, 1)));
        if (segments == 0) s = {-h};
        // Mirrors the lower band at the upper end. For h = 1, in = 0.6 and 2 segments the result
        // is -1, -0.8, -0.6, 0.6, 0.8, 1.
        for (int k = 0; k <= segments; ++k) {
            float value = in + (h - in) * float(k) / float(std::max(segments, 1));
            if (segments == 0) value = h;
            // Keeps the samples strictly rising. When `in` is 0 the two bands meet at one
            // coordinate, and a repeat would add a strip of zero width.
            if (value > s.back() + 1e-6f) s.push_back(value);
        }
        return s;
    };
    const std::vector<float> samples[3] = {
        axisSamples(half.x, inner.x), axisSamples(half.y, inner.y), axisSamples(half.z, inner.z)};
    for (int axis = 0; axis < 3; ++axis) {
        // Picks the two axes that span the face in cyclic order: for y (1) they are z (2) and x
        // (0).
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            const uint32_t base = uint32_t(mesh->vertices.size());
            const auto& su = samples[u];
            const auto& sv = samples[v];
            for (size_t j = 0; j < sv.size(); ++j) {
                for (size_t i = 0; i < su.size(); ++i) {
                    glm::vec3 p(0.0f);
                    p[axis] = side * half[axis];
                    p[u] = su[i];
                    p[v] = sv[j];
                    if (radius > 0.0f) {
                        // `core` is the nearest point of the inner box, and the vertex is pulled
                        // to exactly `radius` from it. With half 1 and inner 0.6, (1, 1, 0) has
                        // core (0.6, 0.6, 0) and moves to about (0.88, 0.88, 0), while (1, 0, 0)
                        // stays put and the face remains flat. The length check avoids normalising
                        // a vector close to zero.
                        glm::vec3 core = glm::clamp(p, -inner, inner);
                        glm::vec3 offset = p - core;
                        if (glm::length(offset) > 1e-6f) p = core + glm::normalize(offset) * radius;
                    }
                    MeshVertex vertex;
                    vertex.position = p;
                    vertex.uv = {float(i) / float(su.size() - 1), float(j) / float(sv.size() - 1)};
                    vertex.color = color;
                    mesh->vertices.push_back(vertex);
                }
            }
            const uint32_t row = uint32_t(su.size());
            for (uint32_t j = 0; j + 1 < sv.size(); ++j) {
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
                    AddTriangle(*mesh, a, b, c);
                    AddTriangle(*mesh, b, d, c);
                }
            }
        }
    }
    // Opposite faces are indexed in the same order, so one of each pair starts out facing inwards
    // and is turned here.
    OrientOutwards(*mesh, glm::vec3(0.0f));
    mesh->RecalculateBounds();
    return mesh;
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments, glm::u8vec4 color) {
    const float h = height * 0.5f;
    // The points at radius 0 close the caps. Their rings collapse to one spot, so AddTriangle
    // drops one of the two triangles per cap segment: 8 segments give 8 + 16 + 8 = 32 triangles.
    return Lathe({{0, h}, {radius, h}, {radius, -h}, {0, -h}}, segments, color);
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments, glm::u8vec4 color) {
    // `height` includes both round ends: radius 0.5 and height 2 leave a straight half length of
    // 0.5. A height below twice the radius gives 0, and the shape becomes a sphere of that radius,
    // taller than asked.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    const int steps = std::max(2, segments / 4);
    std::vector<glm::vec2> profile = Hemisphere(radius, straight, steps, true);
    std::vector<glm::vec2> bottom = Hemisphere(radius, -straight, steps, false);
    // The last top point and the first bottom point both have the full radius, so the strip Lathe
    // puts between them is the straight wall.
    profile.insert(profile.end(), bottom.begin(), bottom.end());
    return Lathe(profile, segments, color);
}

MeshPtr MeshFactory::Sphere(float radius, int segments, glm::u8vec4 color) {
    std::vector<glm::vec2> profile;
    // A half turn with half as many steps keeps the angles equal: 16 segments and 8 rings both
    // step by 22.5 degrees.
    const int rings = std::max(2, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        float a = glm::pi<float>() * float(i) / float(rings);
        profile.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
    return Lathe(profile, segments, color);
}

MeshPtr MeshFactory::Plane(float width, float depth, int subdivisions, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    // Counts below 1 become a single cell; 2 gives 9 vertices and 8 triangles.
    const int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            MeshVertex vertex;
            vertex.uv = {float(i) / float(n), float(j) / float(n)};
            vertex.position = {(vertex.uv.x - 0.5f) * width, 0.0f, (vertex.uv.y - 0.5f) * depth};
            vertex.color = color;
            mesh->vertices.push_back(vertex);
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            uint32_t a = uint32_t(j * (n + 1) + i), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
            // Seen from above (+y) counter-clockwise: a, c, b and b, c, d.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    // The point below gives the flat sheet an outward side, up. Measured from the sheet's own
    // centre the outward vector would lie in the plane, the dot product would be zero and no
    // winding would be corrected.
    OrientOutwards(*mesh, {0.0f, -1.0f, 0.0f});
    mesh->RecalculateBounds();
    return mesh;
}

MeshPtr MeshFactory::SoftDisc(float radius, int segments, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 6);
    mesh->vertices.push_back({{0, 0, 0}, {0.5f, 0.5f}, color});
    const float rings[2] = {0.55f, 1.0f};
    for (float ring : rings) {
        for (int s = 0; s < segments; ++s) {
            float a = glm::two_pi<float>() * float(s) / float(segments);
            glm::u8vec4 c = color;
            // The soft edge comes from vertex alpha: full at the centre, 80 percent at 0.55 of the
            // radius, zero at the rim, so 200 becomes 160 and then 0. It shows only when drawn
            // with a blend that uses alpha.
            c.a = ring < 1.0f ? uint8_t(color.a * 0.8f) : 0;
            mesh->vertices.push_back(
                {{radius * ring * std::cos(a), 0, radius * ring * std::sin(a)},
                 {0.5f + 0.5f * ring * std::cos(a), 0.5f + 0.5f * ring * std::sin(a)},
                 c});
        }
    }
    // Index 0 is the centre, hence the 1. The modulo joins the last segment to the first without a
    // repeated vertex, which works because the uvs are laid out flat over the disc: with 6
    // segments, ring 1 and s = 6 give 7.
    auto ringIndex = [&](int ring, int s) {
        return uint32_t(1 + ring * segments + (s % segments));
    };
    for (int s = 0; s < segments; ++s) {
        // Each segment takes one triangle at the centre and two for the band between the rings.
        AddTriangle(*mesh, 0, ringIndex(0, s), ringIndex(0, s + 1));
        AddTriangle(*mesh, ringIndex(0, s), ringIndex(1, s), ringIndex(1, s + 1));
        AddTriangle(*mesh, ringIndex(0, s), ringIndex(1, s + 1), ringIndex(0, s + 1));
    }
    OrientOutwards(*mesh, {0.0f, -1.0f, 0.0f});
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace velmora::engine
