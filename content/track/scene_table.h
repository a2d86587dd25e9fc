#pragma once
// The authored scene table (scenes.json): the track scenes in running
// order, which of them are normal and bonus scenes, and the values an
// editor sets on the streamer, the world bend and the fog.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace velmora::content {

struct TrackScene {
    std::string name;
    std::vector<std::string> codes;
};

struct StreamerSettings {
    int maxShowTerrainFront = 6;
    int maxShowTerrainBack = 6;
    float numEditSpeed = 26;
    float pointBySpeed = 0.5f;
    float timeChangeSpeed = 3;
    float stepSpeedMove = 0.004f;
    float destanShowMore = 15;
};

struct BendSettings {
    glm::vec2 xBend{-2.5f, 2.5f};  // min, max
    glm::vec2 yBend{0.4f, 1.6f};
    glm::vec2 xBias{0, 20};
    glm::vec2 yBias{0, 10};
    glm::vec2 speed{-0.004f, 0.004f};
};

struct FogSettings {
    glm::vec2 origin{70, 130};
    glm::vec2 minValue{0, 30};
    float maxHeight = 50;
};

struct SceneTable {
    std::string file;
    std::vector<TrackScene> scenes;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    StreamerSettings streamer;
    BendSettings bend;
    FogSettings fog;
};

std::optional<SceneTable> ParseSceneTable(const std::string& file, const std::string& text,
                                          std::string& error);

}  // namespace velmora::content
