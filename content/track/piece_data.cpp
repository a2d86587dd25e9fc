/*
 * Turns the JSON text of one piece into a checked PieceData, or gives nothing and an error text.
 * ParsePiece reads the top-level fields first and opens the four lists only when those hold;
 * ReadList then hands elements to ReadEntry or ReadRow with a path naming their position. A
 * JsonReader carries the failure state, so tests on a value are guarded by ok(), and reading ends
 * at the first bad element. Whether an "other" id exists is not checked here; that match happens
 * when the piece is built.
 */
#include "content/track/piece_data.h"

#include <algorithm>
#include <array>

#include "content/track/json_reader.h"

namespace velmora::content {
namespace {

using game::TypeBarrier;
using game::TypeFalling;
using game::TypeItems;

constexpr std::array kModels{"block", "lowBar", "highBar", "cone",  "ramp",
                             "train", "car",    "wall",    "fence", "road"};
constexpr std::array kGrounds{"street", "tunnel", "bonus", "bridge"};
constexpr std::array kSceneries{"shops", "houses", "towers", "park", "none"};
// Positions are cast straight to TypeBarrier, so the order must match that enum; the same holds
// for the falling types below. The model, ground and scenery names above are stored as text, so
// their order is free.
constexpr std::array kBarrierTypes{"normal", "alwaysFall", "neverFall", "slowSpeed"};
constexpr std::array kFallingTypes{"front", "back", "backScene", "policeCatch"};

template <size_t N>
int IndexIn(const std::array<const char*, N>& names, const std::string& value) {
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<int>(i);
    return -1;
}

template <size_t N>
std::string Choices(const std::array<const char*, N>& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Walks the enum up to endTunner, which must therefore stay its last value; a type added after it
// could not be named in a piece.
int ItemIndex(const std::string& value) {
    for (int i = 0; i <= static_cast<int>(TypeItems::endTunner); ++i)
        if (game::TypeItemsName(static_cast<TypeItems>(i)) == value) return i;
    return -1;
}

void ReadCommon(JsonReader& r, PieceEntry& e) {
    r.Text("id", e.id, false);
    r.Text("other", e.other, false);
    // Fractions are allowed: 1.5 at 5 units per lane puts the thing at x = 7.5.
    r.Number("lane", e.lane, true, -1.5f, 1.5f);
    r.Number("z", e.z, true, -500, 500);
    r.Number("y", e.y, false, -20, 60);
    r.Integer("percentShow", e.percentShow, false, 0, 100);
}

bool ReadEntry(const std::string& file, const nlohmann::json& j, const std::string& path,
               PieceEntry& e, std::string& error) {
    JsonReader r(file, j, path);
    std::string kind;
    r.Text("kind", kind, true);
    // The kind decides which fields may follow, so it has to be known first. The comma expression
    // stores the message and returns false.
    if (!r.ok()) return error = r.error(), false;
    if (kind == "item") {
        e.kind = PieceEntry::Kind::item;
        r.AllowOnly({"kind", "id", "other", "lane", "z", "y", "percentShow", "type", "follow"});
        ReadCommon(r, e);
        std::string type;
        r.Text("type", type, true);
        if (r.ok() && ItemIndex(type) < 0) r.Fail("type", "unknown pickup kind \"" + type + "\"");
        if (r.ok()) e.typeItem = static_cast<TypeItems>(ItemIndex(type));
        // e.follow stays empty unless the field is there, which is how the gate check below tells
        // a missing point from one at the origin.
        if (r.Has("follow")) {
            glm::vec3 follow(0.0f);
            r.Vector3("follow", follow);
            e.follow = follow;
        }
        if (r.ok() && e.typeItem == TypeItems::nextGate && !e.follow)
            r.Fail("follow", "a gate needs the point the camera follows");
    } else if (kind == "barrier" || kind == "roadDown") {
        e.kind = kind == "barrier" ? PieceEntry::Kind::barrier : PieceEntry::Kind::roadDown;
        r.AllowOnly({"kind", "id", "other", "lane", "z", "y", "percentShow", "model", "length",
                     "typeBarrier", "typeFalling", "supportSkis", "wall", "neverDestroy",
                     "speedMove", "horn", "lights", "percentPlay", "farMoreHide"});
        ReadCommon(r, e);
        // A roadDown has "road" in place and may leave the field out; a barrier starts empty and
        // has to name its model.
        e.model = kind == "roadDown" ? "road" : "";
        r.Text("model", e.model, kind == "barrier");
        if (r.ok() && IndexIn(kModels, e.model) < 0)
            r.Fail("model", "unknown model \"" + e.model + "\" (one of " + Choices(kModels) + ")");
        r.Number("length", e.length, true, 0.2f, 200);
        // Preset so that an absent field still passes the lookup and yields normal; text is reused
        // for typeFalling with its own preset, back.
        std::string text = "normal";
        r.Text("typeBarrier", text, false);
        if (r.ok() && IndexIn(kBarrierTypes, text) < 0)
            r.Fail("typeBarrier", "one of " + Choices(kBarrierTypes));
        if (r.ok()) e.typeBarrier = static_cast<TypeBarrier>(IndexIn(kBarrierTypes, text));
        text = "back";
        r.Text("typeFalling", text, false);
        if (r.ok() && IndexIn(kFallingTypes, text) < 0)
            r.Fail("typeFalling", "one of " + Choices(kFallingTypes));
        if (r.ok()) e.typeFalling = static_cast<TypeFalling>(IndexIn(kFallingTypes, text));
        std::string wall = "none";
        r.Text("wall", wall, false);
        if (r.ok() && wall != "none" && wall != "left" && wall != "right")
            r.Fail("wall", "one of none, left, right");
        // One word becomes two flags, so they can never both be set; "none" clears both.
        e.wallLeft = wall == "left";
        e.wallRight = wall == "right";
        r.Boolean("supportSkis", e.supportSkis);
        r.Boolean("neverDestroy", e.neverDestroy);
        r.Number("speedMove", e.speedMove, false, -5, 5);
        r.Boolean("horn", e.horn);
        r.Boolean("lights", e.lights);
        r.Integer("percentPlay", e.percentPlay, false, 0, 100);
        r.Number("farMoreHide", e.farMoreHide, false, 0, 500);
        // Must come after wall has been read. The side counts, not the model: a model "wall" with
        // its side left at none still fails.
        if (r.ok() && e.supportSkis && !e.wallLeft && !e.wallRight)
            r.Fail("supportSkis", "only a wall can carry a hoverboard ride");
    } else {
        r.Fail("kind", "unknown kind \"" + kind + "\" (one of barrier, item, roadDown)");
    }
    if (!r.ok()) return error = r.error(), false;
    return true;
}

bool ReadRow(const std::string& file, const nlohmann::json& j, const std::string& path,
             CoinRow& row, std::string& error) {
    JsonReader r(file, j, path);
    r.AllowOnly({"id", "other", "lane", "z", "count", "spacing", "y", "arc", "percentShow"});
    r.Text("id", row.id, false);
    r.Text("other", row.other, false);
    r.Number("lane", row.lane, true, -1.5f, 1.5f);
    r.Number("z", row.z, true, -500, 500);
    r.Integer("count", row.count, true, 1, 60);
    r.Number("spacing", row.spacing, false, 0.5f, 20);
    r.Number("y", row.y, false, -20, 60);
    r.Number("arc", row.arc, false, 0, 20);
    r.Integer("percentShow", row.percentShow, false, 0, 100);
    if (!r.ok()) return error = r.error(), false;
    return true;
}

template <class T, class ReadFn>
bool ReadList(JsonReader& r, const char* field, std::vector<T>& out, ReadFn read,
              std::string& error) {
    const nlohmann::json* list = r.Array(field);
    if (!r.ok()) return error = r.error(), false;
    // An absent list is no error and leaves the vector empty.
    if (!list) return true;
    for (size_t i = 0; i < list->size(); ++i) {
        T value;
        // Positions count from zero, so a fault in the third display is reported under
        // displays[2].
        if (!read(r.file(), (*list)[i], std::string(field) + "[" + std::to_string(i) + "]", value,
                  error))
            return false;
        out.push_back(std::move(value));
    }
    return true;
}

}  // namespace

std::optional<PieceData> ParsePiece(const std::string& file, const std::string& text,
                                    std::string& error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // which has to be tested before anything reads from it.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = file + ": (top): not valid JSON";
        return std::nullopt;
    }
    PieceData piece;
    piece.file = file;
    JsonReader r(file, json);
    r.AllowOnly({"code", "length", "variants", "percentRan", "supportMenu", "twoSide", "ground",
                 "scenery", "displays", "insteads", "coinRows", "coinInsteads"});
    r.Text("code", piece.code, true);
    if (r.ok() && piece.code.empty()) r.Fail("code", "must not be empty");
    if (r.ok() && piece.code.find(';') != std::string::npos) r.Fail("code", "must not contain ';'");
    r.Number("length", piece.length, true, 1, 1000);
    r.TextList("variants", piece.variants);
    r.Integer("percentRan", piece.percentRan, false, 0, 100);
    r.Boolean("supportMenu", piece.supportMenu);
    r.Boolean("twoSide", piece.twoSide);
    r.Text("ground", piece.ground, false);
    if (r.ok() && IndexIn(kGrounds, piece.ground) < 0)
        r.Fail("ground", "one of " + Choices(kGrounds));
    r.Text("scenery", piece.scenery, false);
    if (r.ok() && IndexIn(kSceneries, piece.scenery) < 0)
        r.Fail("scenery", "one of " + Choices(kSceneries));
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    // The || chain stops at the first list that fails, with error already set by it; lists filled
    // before that go away with the local piece.
    if (!ReadList(r, "displays", piece.displays, ReadEntry, error) ||
        !ReadList(r, "insteads", piece.insteads, ReadEntry, error) ||
        !ReadList(r, "coinRows", piece.coinRows, ReadRow, error) ||
        !ReadList(r, "coinInsteads", piece.coinInsteads, ReadRow, error))
        return std::nullopt;
    return piece;
}

}  // namespace velmora::content
