#pragma once
// Every field of Modules by its exact name, with its current value as JSON,
// for the state dump and the driver's `await`. Enums read as their member
// names, scene references as the object's name or null, lists as arrays.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::game {

struct ModulesField {
    std::string_view name;
    std::function<nlohmann::json()> value;
};

// In declaration order.
const std::vector<ModulesField>& ModulesFields();
const ModulesField* FindModulesField(std::string_view name);
// Every field: {"name": value, ...}.
nlohmann::json DumpModules();
// A value as a script writes it: strings bare ("menu"), anything else as
// JSON text ("3", "0.78", "true", "[\"001\"]").
std::string ModulesValueText(const nlohmann::json& value);

}  // namespace velmora::game
