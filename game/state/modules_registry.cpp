/*
 * Builds one table of the fields of Modules and answers state queries from it. A field list macro
 * is expanded into entries, each pairing a name with a small reader, and the field's type picks
 * the ToJson overload that the reader calls. The table is made on first use and then shared by
 * lookup and dump. Readers fetch the field when called, so both show the state of that moment.
 */
#include "game/state/modules_registry.h"

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

using nlohmann::json;

json ToJson(int v) { return v; }
// Without its own overload a bool would be promoted to int and dumped as 1 instead of true.
json ToJson(bool v) { return v; }
// Floats as their shortest text (0.78, not 0.7799999713897705).
json ToJson(float v) { return std::strtod(engine::FloatToText(v).c_str(), nullptr); }
json ToJson(const std::string& v) { return v; }
json ToJson(StatusGame v) { return std::string(StatusGameName(v)); }
json ToJson(const glm::vec2& v) { return json::array({ToJson(v.x), ToJson(v.y)}); }
json ToJson(const glm::vec4& v) {
    return json::array({ToJson(v.r), ToJson(v.g), ToJson(v.b), ToJson(v.a)});
}
json ToJson(const ObjectRef& v) { return v ? json(v->name()) : json(nullptr); }
json ToJson(const Template& v) { return v.valid() ? json(v.name()) : json(nullptr); }
json ToJson(const ItemAddHero& v) { return ToJson(v.model); }
json ToJson(const AudioClipRef& v) { return v ? json(v->name()) : json(nullptr); }
// Pictures have no name of their own here; the dump tells only whether one is set.
json ToJson(const Picture& v) { return v ? json("picture") : json(nullptr); }
template <class T>
json ToJson(const ComponentRef<T>& v) {
    engine::SceneObject* owner = v.object();
    return owner ? json(owner->name()) : json(nullptr);
}
json ToJson(const ListMissionsClass& v) {
    return json{{"icon", ToJson(v.icon)}, {"model", ToJson(v.model)}};
}
json ToJson(const ListChallengeClass& v) {
    return json{{"value", v.value}, {"model", ToJson(v.model)}};
}
// Must stay below the element overloads: for a type such as std::string, whose namespace is std,
// only overloads declared above are found.
template <class T>
json ToJson(const std::vector<T>& list) {
    json out = json::array();
    for (const auto& item : list) out.push_back(ToJson(item));
    return out;
}

std::vector<ModulesField> BuildFields() {
    std::vector<ModulesField> fields;
#define VELMORA_REGISTER_MODULES_FIELD(type, name, value) \
    fields.push_back({#name, [] { return ToJson(Modules::name); }});
    VELMORA_MODULES_ALL_FIELDS(VELMORA_REGISTER_MODULES_FIELD)
#undef VELMORA_REGISTER_MODULES_FIELD
    return fields;
}

}  // namespace

const std::vector<ModulesField>& ModulesFields() {
    static const std::vector<ModulesField> fields = BuildFields();
    return fields;
}

// Compares the names one by one. The returned pointer stays valid because the static table is not
// changed once built.
const ModulesField* FindModulesField(std::string_view name) {
    for (const auto& field : ModulesFields())
        if (field.name == name) return &field;
    return nullptr;
}

nlohmann::json DumpModules() {
    json out = json::object();
    // A json object keeps its keys sorted, so the dump is alphabetical and not in declaration
    // order.
    for (const auto& field : ModulesFields()) out[std::string(field.name)] = field.value();
    return out;
}

std::string ModulesValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace velmora::game
