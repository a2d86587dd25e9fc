/*
 * Turns the text of the scene table into a checked SceneTable, or into an error and no table. The
 * top-level reader handles the lists and finds the sections, and each scene or section gets its
 * own reader whose first failure ends the parse. Sections and range fields that are absent keep
 * the defaults of their structs. Trouble in the top-level reader skips the steps that follow and
 * is reported at the end.
 */
#include "content/track/scene_table.h"

#include "content/track/json_reader.h"

namespace velmora::content {
namespace {

// Reads a [low, high] pair into `out`. An absent field is no error: `out` keeps its default and
// the result is true.
bool ReadRange(JsonReader& r, const char* field, glm::vec2& out, float min, float max) {
    const nlohmann::json* v = r.Array(field);
    if (!r.ok() || !v) return r.ok();
    if (v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        r.Fail(field, "expected [low, high]");
        return false;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    // Because low <= high is settled first, testing low against `min` and high against `max`
    // covers both ends. With limits 0 and 500, [0, 20] passes, [20, 0] fails here and [0, 600]
    // fails the next test. Equal ends are accepted.
    if (out.x > out.y)
        r.Fail(field, "low is above high");
    else if (out.x < min || out.y > max)
        r.Fail(field, "outside " + std::to_string(min) + " .. " + std::to_string(max));
    return r.ok();
}

}  // namespace

std::optional<SceneTable> ParseSceneTable(const std::string& file, const std::string& text,
                                          std::string& error) {
    // The `false` turns exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = file + ": (top): not valid JSON";
        return std::nullopt;
    }
    SceneTable table;
    table.file = file;
    JsonReader r(file, json);
    r.AllowOnly(
        {"scenes", "listIndexScenesNormal", "listIndexScenesBonus", "streamer", "bend", "fog"});
    r.IntList("listIndexScenesNormal", table.listIndexScenesNormal);
    r.IntList("listIndexScenesBonus", table.listIndexScenesBonus);
    const nlohmann::json* scenes = r.Array("scenes");
    if (r.ok() && !scenes) r.Fail("scenes", "missing");
    // `scenes` is read only while `r` is ok, which the check above ties to a non-null pointer.
    for (size_t i = 0; r.ok() && i < scenes->size(); ++i) {
        JsonReader s(file, (*scenes)[i], "scenes[" + std::to_string(i) + "]");
        TrackScene scene;
        s.AllowOnly({"name", "codes"});
        s.Text("name", scene.name, true);
        s.TextList("codes", scene.codes);
        if (s.ok() && scene.codes.empty()) s.Fail("codes", "a scene needs codes");
        if (!s.ok()) {
            error = s.error();
            return std::nullopt;
        }
        table.scenes.push_back(std::move(scene));
    }
    // Once `r` has failed, the section is not even looked up, so the earlier error reaches the
    // final check.
    if (const nlohmann::json* streamer = r.ok() ? r.Object("streamer") : nullptr) {
        JsonReader s(file, *streamer, "streamer");
        StreamerSettings& v = table.streamer;
        s.AllowOnly({"maxShowTerrainFront", "maxShowTerrainBack", "numEditSpeed", "pointBySpeed",
                     "timeChangeSpeed", "stepSpeedMove", "destanShowMore"});
        s.Integer("maxShowTerrainFront", v.maxShowTerrainFront, false, 1, 32);
        s.Integer("maxShowTerrainBack", v.maxShowTerrainBack, false, 1, 32);
        s.Number("numEditSpeed", v.numEditSpeed, false, 0.01f, 500);
        s.Number("pointBySpeed", v.pointBySpeed, false, 0, 100);
        s.Number("timeChangeSpeed", v.timeChangeSpeed, false, 0.05f, 600);
        s.Number("stepSpeedMove", v.stepSpeedMove, false, 0, 1);
        s.Number("destanShowMore", v.destanShowMore, false, 0, 500);
        if (!s.ok()) {
            error = s.error();
            return std::nullopt;
        }
    }
    if (const nlohmann::json* bend = r.ok() ? r.Object("bend") : nullptr) {
        JsonReader s(file, *bend, "bend");
        BendSettings& v = table.bend;
        s.AllowOnly({"xBend", "yBend", "xBias", "yBias", "speed"});
        ReadRange(s, "xBend", v.xBend, -50, 50);
        ReadRange(s, "yBend", v.yBend, -50, 50);
        ReadRange(s, "xBias", v.xBias, 0, 500);
        ReadRange(s, "yBias", v.yBias, 0, 500);
        ReadRange(s, "speed", v.speed, -5, 5);
        if (!s.ok()) {
            error = s.error();
            return std::nullopt;
        }
    }
    if (const nlohmann::json* fog = r.ok() ? r.Object("fog") : nullptr) {
        JsonReader s(file, *fog, "fog");
        FogSettings& v = table.fog;
        s.AllowOnly({"origin", "minValue", "maxHeight"});
        ReadRange(s, "origin", v.origin, 0, 5000);
        ReadRange(s, "minValue", v.minValue, 0, 5000);
        s.Number("maxHeight", v.maxHeight, false, 1, 1000);
        if (!s.ok()) {
            error = s.error();
            return std::nullopt;
        }
    }
    // Catches what only `r` knows: unknown top-level fields, bad index lists, missing scenes or a
    // section of the wrong type.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return table;
}

}  // namespace velmora::content
