#pragma once
// A track piece as authored: one JSON file per piece template. Lanes are -1,
// 0, 1 (5 units apart); z is along the track from the piece's centre.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/type_barrier.h"
#include "game/state/type_items.h"

namespace velmora::content {

// What stands on a piece: an obstacle, a pickup or a giving road segment.
struct PieceEntry {
    enum class Kind { barrier, item, roadDown };
    Kind kind = Kind::barrier;
    std::string id;     // only insteads need one: alternates name it
    std::string other;  // the id of the alternate shown instead
    float lane = 0;
    float z = 0;
    float y = 0;
    int percentShow = 100;

    // Obstacles.
    std::string model;  // block, lowBar, highBar, cone, ramp, train, car, wall, fence, road
    float length = 2;
    game::TypeBarrier typeBarrier = game::TypeBarrier::normal;
    game::TypeFalling typeFalling = game::TypeFalling::back;
    bool supportSkis = false;
    bool wallLeft = false;
    bool wallRight = false;
    bool neverDestroy = false;
    float speedMove = 0;
    bool horn = false;
    bool lights = false;
    int percentPlay = 100;
    float farMoreHide = 0;

    // Pickups.
    game::TypeItems typeItem = game::TypeItems::coin;
    std::optional<glm::vec3> follow;  // camera point of a gate, from the pickup
};

// A line or arc of coins; an arc rises to `arc` in its middle.
struct CoinRow {
    std::string id;
    std::string other;
    float lane = 0;
    float z = 0;
    int count = 5;
    float spacing = 3;
    float y = 0.8f;
    float arc = 0;
    int percentShow = 100;
};

struct PieceData {
    std::string file;
    std::string code;
    float length = 0;
    std::vector<std::string> variants;
    int percentRan = 0;
    bool supportMenu = true;
    bool twoSide = true;
    std::string ground = "street";  // street, tunnel, bonus, bridge
    std::string scenery = "shops";  // shops, houses, towers, park, none
    std::vector<PieceEntry> displays;
    std::vector<PieceEntry> insteads;
    std::vector<CoinRow> coinRows;
    std::vector<CoinRow> coinInsteads;
};

// Reads one piece; on failure returns none and sets `error` to
// "FILE: FIELD: problem".
std::optional<PieceData> ParsePiece(const std::string& file, const std::string& text,
                                    std::string& error);

}  // namespace velmora::content
