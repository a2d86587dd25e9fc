/*
 * Checks loaded track content and returns the text of the first broken rule, or "" when there is
 * none. Each piece is checked alone first: its code, positions, ids and alternates. The scene
 * table follows, since its rules look pieces up by code and read what they carry. The checks lean
 * on earlier ones: indices are proved in range before they index scenes, and codes are proved to
 * resolve before their pieces are dereferenced, so reordering them can turn a reported problem
 * into a crash.
 */
#include "content/track/check_content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "content/track/track_content.h"
#include "engine/core/math_util.h"

namespace velmora::content {
namespace {

using game::TypeItems;

std::string Where(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

std::string Problem(const std::string& file, const std::string& field, const std::string& text) {
    return file + ": " + field + ": " + text;
}

// The small margin keeps an entry authored exactly on the edge from failing through float
// rounding.
bool Within(float z, float half) { return z >= -half - 0.001f && z <= half + 0.001f; }

// Positions, ids and alternates of one piece.
std::string CheckPiece(const PieceData& p) {
    // The file name without folder or extension has to equal the code, so "pieces/A00.json" holds
    // "A00".
    const std::string stem = std::filesystem::path(p.file).stem().string();
    if (stem != p.code)
        return Problem(p.file, "code", "\"" + p.code + "\" does not match the file name");
    // Positions along z count from the middle of the piece: a length of 60 allows -30 to 30.
    const float half = p.length * 0.5f;
    std::map<std::string, std::string> other;  // id -> the id it falls back to
    // Shared by all four lists below, so an id must be unique across the whole piece, not just
    // within its own list.
    std::set<std::string> ids;
    // Every id some entry or row falls back to, kept for the "never shown" checks at the end.
    std::set<std::string> named;
    // Checks one list and also fills `other`, `ids` and `named`, which the later steps read. With
    // `instead` set an id is compulsory, because an alternate can be reached by its id alone.
    auto entries = [&](const std::vector<PieceEntry>& list, const char* field,
                       bool instead) -> std::string {
        for (size_t i = 0; i < list.size(); ++i) {
            const PieceEntry& e = list[i];
            const std::string where = Where(field, i);
            if (!Within(e.z, half))
                return Problem(p.file, where + ".z",
                               "outside the piece (length " + engine::FloatToText(p.length) + ")");
            if (instead && e.id.empty())
                return Problem(p.file, where + ".id", "an instead needs an id");
            // insert() reports false when the id is already there, so the test and the recording
            // are one step.
            if (!e.id.empty() && !ids.insert(e.id).second)
                return Problem(p.file, where + ".id", "\"" + e.id + "\" is used twice");
            if (!e.other.empty()) named.insert(e.other);
            if (!e.id.empty()) other[e.id] = e.other;
            if (e.kind == PieceEntry::Kind::item && e.typeItem == TypeItems::coin)
                return Problem(p.file, where + ".type", "coins go in coinRows");
        }
        return "";
    };
    auto rows = [&](const std::vector<CoinRow>& list, const char* field,
                    bool instead) -> std::string {
        for (size_t i = 0; i < list.size(); ++i) {
            const CoinRow& r = list[i];
            const std::string where = Where(field, i);
            // Where the last coin lies: 5 coins from z -4 with spacing 2 end at -4 + 4 * 2 = 4.
            // Both ends are tested, so a negative spacing is covered too.
            const float end = r.z + static_cast<float>(r.count - 1) * r.spacing;
            if (!Within(r.z, half) || !Within(end, half))
                return Problem(p.file, where,
                               "the row runs outside the piece (length " +
                                   engine::FloatToText(p.length) + ")");
            if (instead && r.id.empty())
                return Problem(p.file, where + ".id", "an instead row needs an id");
            if (!r.id.empty() && !ids.insert(r.id).second)
                return Problem(p.file, where + ".id", "\"" + r.id + "\" is used twice");
            if (!r.other.empty()) named.insert(r.other);
            if (!r.id.empty()) other[r.id] = r.other;
        }
        return "";
    };
    std::string error;
    // All four lists are gathered before any fallback is looked up, so an entry may name an id
    // that appears later or in another list.
    if (!(error = entries(p.insteads, "insteads", true)).empty()) return error;
    if (!(error = rows(p.coinInsteads, "coinInsteads", true)).empty()) return error;
    if (!(error = entries(p.displays, "displays", false)).empty()) return error;
    if (!(error = rows(p.coinRows, "coinRows", false)).empty()) return error;
    auto checkOther = [&](const std::string& name, const std::string& where) -> std::string {
        if (name.empty()) return "";
        if (!ids.count(name))
            return Problem(p.file, where + ".other", "no instead has the id \"" + name + "\"");
        return "";
    };
    for (size_t i = 0; i < p.displays.size(); ++i)
        if (!(error = checkOther(p.displays[i].other, Where("displays", i))).empty()) return error;
    for (size_t i = 0; i < p.insteads.size(); ++i)
        if (!(error = checkOther(p.insteads[i].other, Where("insteads", i))).empty()) return error;
    for (size_t i = 0; i < p.coinRows.size(); ++i)
        if (!(error = checkOther(p.coinRows[i].other, Where("coinRows", i))).empty()) return error;
    for (size_t i = 0; i < p.coinInsteads.size(); ++i)
        if (!(error = checkOther(p.coinInsteads[i].other, Where("coinInsteads", i))).empty())
            return error;
    // Alternate chains must end: an obstacle that falls back to itself
    // would be decided again and again.
    for (size_t i = 0; i < p.insteads.size(); ++i) {
        // Starts as the first id and grows into the path shown in the message, such as "a -> b ->
        // a".
        std::string chain = p.insteads[i].id;
        std::set<std::string> seen{chain};
        // Follows the fallbacks until one is empty. With a -> b -> a, `seen` holds a, then b, and
        // the second a fails to insert, which ends the walk with an error instead of looping for
        // ever.
        for (std::string next = other[chain]; !next.empty(); next = other[next]) {
            chain += " -> " + next;
            if (!seen.insert(next).second)
                return Problem(p.file, Where("insteads", i) + ".other",
                               "alternates form a cycle (" + chain + ")");
        }
    }
    // Only direct naming counts. If x falls back to y but nothing names x, it is x that is
    // reported, though y has been named.
    for (size_t i = 0; i < p.insteads.size(); ++i)
        if (!named.count(p.insteads[i].id))
            return Problem(
                p.file, Where("insteads", i),
                "never shown: nothing names \"" + p.insteads[i].id + "\" as its alternate");
    for (size_t i = 0; i < p.coinInsteads.size(); ++i)
        if (!named.count(p.coinInsteads[i].id))
            return Problem(
                p.file, Where("coinInsteads", i),
                "never shown: nothing names \"" + p.coinInsteads[i].id + "\" as its alternate");
    return "";
}

// Alternates count as well as displays, so a pickup that appears only as a fallback satisfies the
// scene rules. Coin rows are not searched.
bool Carries(const PieceData& p, TypeItems type) {
    auto has = [type](const std::vector<PieceEntry>& list) {
        return std::any_of(list.begin(), list.end(), [type](const PieceEntry& e) {
            return e.kind == PieceEntry::Kind::item && e.typeItem == type;
        });
    };
    return has(p.displays) || has(p.insteads);
}

std::string CheckScenes(const TrackContent& content) {
    const SceneTable& t = content.table;
    const std::string& file = t.file;
    const int count = static_cast<int>(t.scenes.size());
    // Has to pass for both lists before anything else, as the last check indexes t.scenes with
    // these numbers directly.
    auto checkIndices = [&](const std::vector<int>& list, const char* field) -> std::string {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] < 0 || list[i] >= count)
                return Problem(file, Where(field, i), "no scene " + std::to_string(list[i]));
        return "";
    };
    std::string error;
    if (!(error = checkIndices(t.listIndexScenesNormal, "listIndexScenesNormal")).empty())
        return error;
    if (!(error = checkIndices(t.listIndexScenesBonus, "listIndexScenesBonus")).empty())
        return error;
    // As sets, repeated indices collapse: a normal list of {0, 0} is one scene and fails the
    // minimum of two.
    const std::set<int> normal(t.listIndexScenesNormal.begin(), t.listIndexScenesNormal.end());
    const std::set<int> bonus(t.listIndexScenesBonus.begin(), t.listIndexScenesBonus.end());
    if (normal.size() < 2)
        return Problem(file, "listIndexScenesNormal",
                       "needs at least two different scenes, so a new scene differs from the last");
    if (bonus.empty()) return Problem(file, "listIndexScenesBonus", "needs at least one scene");
    // The two kinds have different rules below, so a scene may not belong to both.
    for (int b : bonus)
        if (normal.count(b))
            return Problem(file, "listIndexScenesBonus",
                           "scene " + std::to_string(b) + " is also a normal scene");
    // Scenes in neither list still have their codes and variants checked; the length, menu and
    // pickup rules apply only to listed ones.
    for (int s = 0; s < count; ++s) {
        const TrackScene& scene = t.scenes[s];
        const std::string where = Where("scenes", s);
        // Every code must resolve here, because the rest of this function dereferences Find() for
        // these codes without a null test.
        for (size_t c = 0; c < scene.codes.size(); ++c)
            if (!content.Find(scene.codes[c]))
                return Problem(file, where + ".codes[" + std::to_string(c) + "]",
                               "no piece file has the code \"" + scene.codes[c] + "\"");
        const int codes = static_cast<int>(scene.codes.size());
        // Strictly more: with maxShowTerrainFront at 5, five codes fail and six pass. For any
        // limit of zero or above this also ensures that codes[0] exists for the menu check below.
        if (normal.count(s) && codes <= t.streamer.maxShowTerrainFront)
            return Problem(file, where + ".codes",
                           "a normal scene needs more than maxShowTerrainFront (" +
                               std::to_string(t.streamer.maxShowTerrainFront) + ") codes, it has " +
                               std::to_string(codes));
        // A bonus scene is measured against the back limit instead: with maxShowTerrainBack at 2,
        // three codes fail and four pass.
        if (bonus.count(s) && codes <= t.streamer.maxShowTerrainBack + 1)
            return Problem(file, where + ".codes",
                           "a bonus scene needs more than maxShowTerrainBack + 1 (" +
                               std::to_string(t.streamer.maxShowTerrainBack + 1) +
                               ") codes, it has " + std::to_string(codes));
        if (normal.count(s) && !content.Find(scene.codes[0])->supportMenu)
            return Problem(file, where + ".codes[0]",
                           "the first piece of a normal scene must support the menu");
        // A piece's variants must exist and also be listed in every scene that uses the piece.
        // Adding a piece with variants to a scene therefore means adding those variants too.
        const std::set<std::string> present(scene.codes.begin(), scene.codes.end());
        for (const std::string& code : scene.codes) {
            const PieceData* piece = content.Find(code);
            for (size_t v = 0; v < piece->variants.size(); ++v) {
                const std::string& variant = piece->variants[v];
                if (!content.Find(variant))
                    return Problem(piece->file, Where("variants", v),
                                   "no piece file has the code \"" + variant + "\"");
                if (!present.count(variant))
                    return Problem(piece->file, Where("variants", v),
                                   "\"" + variant + "\" is not in scene \"" + scene.name + "\" (" +
                                       file + ": " + where + ")");
            }
        }
        // Each bonus scene has to meet this by itself, unlike the roadBonus rule below, which one
        // piece in one normal scene can satisfy for the whole table.
        if (bonus.count(s)) {
            const bool boxes =
                std::any_of(scene.codes.begin(), scene.codes.end(), [&](const std::string& c) {
                    return Carries(*content.Find(c), TypeItems::boxBonus);
                });
            if (!boxes)
                return Problem(file, where,
                               "a bonus scene needs a boxBonus pickup on one of its pieces");
        }
    }
    // Indexing scenes and dereferencing Find() rely on the index checks and the loop above having
    // passed.
    const bool roadBonus = std::any_of(normal.begin(), normal.end(), [&](int s) {
        const auto& codes = t.scenes[s].codes;
        return std::any_of(codes.begin(), codes.end(), [&](const std::string& c) {
            return Carries(*content.Find(c), TypeItems::roadBonus);
        });
    });
    if (!roadBonus)
        return Problem(
            file, "scenes",
            "no normal scene carries a roadBonus pickup: the bonus road is never reached");
    return "";
}

}  // namespace

// Codes are compared before each piece's own checks, so a lookup by code can mean only one piece
// by the time the scenes are examined.
std::string ValidateTrackContent(const TrackContent& content) {
    std::set<std::string> codes;
    for (const auto& piece : content.pieces) {
        if (!codes.insert(piece->code).second)
            return Problem(piece->file, "code", "\"" + piece->code + "\" is used by another piece");
        if (std::string error = CheckPiece(*piece); !error.empty()) return error;
    }
    return CheckScenes(content);
}

std::string CheckContent(const std::string& dir) {
    TrackContent content;
    // A load error is returned as it is, and the rules are not run on content that may be only
    // partly filled.
    if (std::string error = LoadTrackContent(dir, content); !error.empty()) return error;
    return ValidateTrackContent(content);
}

}  // namespace velmora::content
