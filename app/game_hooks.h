#pragma once
// What the driver needs from the game and its content, filled in by main so
// the driver itself stays independent of the game's libraries.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::app {

struct GameHooks {
    // Puts the game's state back to its defaults at the start of a launch.
    std::function<void()> beginLaunch;
    // Registers every scene; the first one is loaded at launch.
    std::function<void()> registerScenes;
    std::string firstScene = "loading";
    // Runs the authored-content validator; returns "" or "file: field: problem".
    std::function<std::string(const std::string& dir)> checkContent;
    // Every registered game-state field by its name.
    std::function<nlohmann::json()> modules;
    std::function<std::optional<nlohmann::json>(const std::string& field)> modulesField;
    std::function<nlohmann::json()> hero;
    std::function<nlohmann::json()> shown;
    std::function<std::vector<std::pair<std::string, std::string>>()> storeEntries;
    // Finds or starts the server: base address, "" when offline (error set
    // when the server was wanted but could not be had).
    std::function<std::string(bool offline, const std::string& serverUrl,
                              const std::string& dataDir, std::string& error)>
        connectServer;
    std::function<void()> disconnectServer;
    // Tells the game where its server is, before the first scene loads.
    std::function<void(const std::string& baseUrl)> setServerAddress;
};

}  // namespace velmora::app
