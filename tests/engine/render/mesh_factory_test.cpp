/*
 * Checks mesh geometry (winding, index ranges, sizes and colours) for factory shapes, raw data,
 * appended meshes and merged batches. Nothing is drawn, so no renderer is set up. Winding is
 * judged by the sign of the cross product of two triangle edges against a direction known to point
 * outwards. Mirrored transforms get cases of their own, because a reflection reverses the winding.
 */
#include "engine/render/mesh_factory.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/batch_builder.h"
#include "engine/render/material.h"

namespace velmora::engine {
namespace {

// The world is left-handed: a face seen counter-clockwise from outside has a
// cross product pointing inwards.
int FacesPointingInwards(const Mesh& mesh) {
    const glm::vec3 center = mesh.bounds().center();
    int wrong = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.indices[t]].position,
                  b = mesh.vertices[mesh.indices[t + 1]].position,
                  c = mesh.vertices[mesh.indices[t + 2]].position;
        // The vector from the mesh centre to the middle of the triangle stands for "outwards",
        // which works for convex shapes but not for hollow or bent ones. The small margin lets a
        // triangle without area pass, since its cross product is zero.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - center) > 1e-7f) ++wrong;
    }
    return wrong;
}

TEST(MeshFactory, closedShapesHaveTheExpectedSizeAndFaceOutwards) {
    struct Case {
        const char* name;
        std::function<MeshPtr()> make;
        glm::vec3 size;
    };
    const Case cases[] = {
        {"box",
         [] {
             return MeshFactory::Box({2, 1, 4});
         },
         {2, 1, 4}},
        {"rounded box",
         [] {
             return MeshFactory::RoundedBox({2, 1, 4}, 0.25f, 3);
         },
         {2, 1, 4}},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 3.0f, 12); }, {1, 3, 1}},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 2.0f, 12); }, {1, 2, 1}},
        {"sphere", [] { return MeshFactory::Sphere(1.5f, 16); }, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr mesh = c.make();
        ASSERT_GT(mesh->indices.size(), 0u);
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        // Must stop the test on a bad index: FacesPointingInwards reads the vertex list without a
        // range check.
        for (uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
        const glm::vec3 extent = mesh->bounds().max - mesh->bounds().min;
        // Round shapes made of flat segments can fall short of their nominal size, so 2 % is
        // allowed: 0.06 for the sphere's 3.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(extent[axis], c.size[axis], c.size[axis] * 0.02f);
        EXPECT_EQ(FacesPointingInwards(*mesh), 0);
    }
}

TEST(MeshFactory, planeFacesUpAndCarriesItsColour) {
    MeshPtr plane = MeshFactory::Plane(4, 6, 3, {10, 20, 30, 255});
    // Three cells along both sides and two triangles per cell give 3 * 3 * 6 = 54 indices.
    EXPECT_EQ(plane->indices.size(), 3u * 3u * 6u);
    for (size_t t = 0; t < plane->indices.size(); t += 3) {
        glm::vec3 a = plane->vertices[plane->indices[t]].position,
                  b = plane->vertices[plane->indices[t + 1]].position,
                  c = plane->vertices[plane->indices[t + 2]].position;
        // An upward face has a cross product pointing down in this winding. A triangle without
        // area gives 0 and fails as well.
        EXPECT_LT(glm::cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_EQ(plane->vertices[5].color, glm::u8vec4(10, 20, 30, 255));
}

TEST(Mesh, fromDataDropsTrianglesOutsideTheVertexList) {
    const glm::vec3 positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 7, 1};  // a bad triangle and a stray index
    const glm::u8vec4 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    MeshPtr mesh = Mesh::FromData(positions, indices, colors);
    // There is no vertex 7 in a list of three, so 0, 2, 7 is dropped whole, and the last 1 cannot
    // form a triangle.
    EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->vertices[1].color, glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(mesh->bounds().max, glm::vec3(1, 1, 0));
}

TEST(Mesh, appendMirroredKeepsFacesOutwards) {
    Mesh compound;
    compound.Append(*MeshFactory::Box({1, 1, 1}), glm::mat4(1.0f));
    glm::mat4 mirrored(1.0f);
    // Negating x reverses the winding, so Append has to turn the triangles round again for the
    // faces to stay outwards.
    mirrored[0][0] = -1.0f;
    Mesh mirroredBox;
    mirroredBox.Append(*MeshFactory::Box({1, 1, 1}), mirrored);
    EXPECT_EQ(FacesPointingInwards(mirroredBox), 0);
    EXPECT_EQ(compound.indices.size(), 36u);
}

TEST(BatchBuilder, mergesByLookAndKeepsMirroredObjectsOutsideOut) {
    auto red = Material::Lit();
    auto blue = Material::Lit();
    MeshPtr box = MeshFactory::Box({1, 1, 1});
    BatchBuilder builder;
    glm::mat4 mirrored(1.0f);
    mirrored[0][0] = -1.0f;
    // Column 3 is the translation: together with the mirroring, x becomes 5 - x.
    mirrored[3] = glm::vec4(5, 0, 0, 1);
    builder.AddMesh(*box, glm::mat4(1.0f), *red);
    builder.AddMesh(*box, mirrored, *red);
    builder.AddMesh(*box, glm::mat4(1.0f), *blue);
    const auto& batches = builder.Sorted();
    // Both materials are made with the same settings, yet as separate objects they give separate
    // batches.
    ASSERT_EQ(batches.size(), 2u);
    const DrawBatch& merged = *batches[0];
    EXPECT_EQ(merged.material, red.get());
    // Two boxes of 36 indices each, in the order they were added.
    ASSERT_EQ(merged.indices.size(), 72u);
    // The second box is the mirrored one, centred at x = 5.
    for (size_t t = 36; t < 72; t += 3) {
        glm::vec3 a = merged.vertices[merged.indices[t]].position,
                  b = merged.vertices[merged.indices[t + 1]].position,
                  c = merged.vertices[merged.indices[t + 2]].position;
        EXPECT_LE(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - glm::vec3(5, 0, 0)),
                  1e-6f);
    }
    builder.Clear();
    EXPECT_TRUE(builder.Sorted().empty());
}

}  // namespace
}  // namespace velmora::engine
