/*
 * Builds the table of callbacks through which the driver reaches the game, its content and the
 * engine's services. Most entries simply forward a call or turn game state into JSON. The connect
 * and disconnect entries share one ServerLink, which lives as long as the process, like the table
 * itself. beginLaunch clears what an earlier launch left behind, so it has to run before the other
 * entries set up a new one.
 */
#include "app/game_wiring.h"

#include "app/font_loader.h"
#include "app/server_link.h"
#include "content/scenes/register_scenes.h"
#include "content/track/check_content.h"
#include "engine/core/layers.h"
#include "engine/platform/device.h"
#include "engine/platform/key_value_store.h"
#include "engine/services/social_network.h"
#include "game/flow/shown_pages.h"
#include "game/gameplay/hero_controller.h"
#include "game/localization/language_fonts.h"
#include "game/multiplayer/room_connection.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "game/state/modules_registry.h"
#include "game/state/save_load_data.h"

namespace velmora::app {

const GameHooks& GameWiring() {
    // Being static, the link can be used by the lambdas without a capture. It is declared before
    // hooks, so it is built first and destroyed last.
    static ServerLink serverLink;
    static const GameHooks hooks = [] {
        GameHooks h;
        h.beginLaunch = [] {
            // Every launch starts from the store's defaults and a closed save file.
            game::SaveLoadData::CloseStore();
            game::Modules::ResetAllFields();
            engine::SocialNetwork::Reset();
            game::ScoreUpload::Reset();  // no upload of an earlier launch is in flight
            // Runs after ResetAllFields, so the language read on the next line is the default one
            // and not that of an earlier launch.
            game::LanguageFonts::ResetFallbacks();
            game::LanguageFonts::UseFallbacksFor(game::Modules::indexLanguage);
            InstallFontLoader();
        };
        h.registerScenes = [] {
            for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain", "KVT-Night"})
                engine::Layers::Register(layer);
            content::RegisterScenes();
        };
        h.firstScene = content::kLoadingSceneName;
        h.checkContent = [](const std::string& dir) { return content::CheckContent(dir); };
        h.modules = [] { return game::DumpModules(); };
        // An empty optional means that no field has this name, which differs from a field whose
        // value is JSON null.
        h.modulesField = [](const std::string& name) -> std::optional<nlohmann::json> {
            const game::ModulesField* field = game::FindModulesField(name);
            if (!field) return std::nullopt;
            return field->value();
        };
        // Gives JSON null while there is no main hero. The return type is spelled out because the
        // two returns have different types.
        h.hero = []() -> nlohmann::json {
            const game::HeroController* hero = game::HeroController::Main();
            if (!hero) return nullptr;
            const glm::vec3 at = hero->transform().position();
            return {{"lane", hero->lane()},
                    {"x", at.x},
                    {"y", at.y},
                    {"statusHero", std::string(game::StatusHeroName(hero->statusHero))},
                    {"clip", std::string(game::TypeAniRunName(hero->currentClip()))},
                    {"idHero", hero->idHero}};
        };
        h.shown = [] {
            nlohmann::json names = nlohmann::json::array();
            for (const std::string& name : game::ShownPages()) names.push_back(name);
            return names;
        };
        // Without an open store the list is empty.
        h.storeEntries = [] {
            engine::KeyValueStore* store = game::SaveLoadData::store();
            return store ? store->Entries() : std::vector<std::pair<std::string, std::string>>{};
        };
        h.connectServer = [](bool offline, const std::string& url, const std::string& dataDir,
                             std::string& error) {
            return serverLink.Connect(offline, url, dataDir, error);
        };
        // The room connection and the save store are closed while the server link is still up; the
        // link goes last.
        h.disconnectServer = [] {
            game::RoomConnection::Shutdown();
            game::SaveLoadData::CloseStore();
            serverLink.Disconnect();
        };
        h.setServerAddress = [](const std::string& base) {
            // Comes first, so the graph address below is built from the Modules fields as they
            // stand once the new base is set.
            game::Modules::SetServerBase(base);
            // The room relay is served on the same address as the score scripts.
            game::RoomConnection::Configure(base);
            // The development social graph is served beside the score scripts.
            engine::SocialNetwork::Configure(game::Modules::linkGeocoder + "graph/",
                                             engine::Device::DataDir());
        };
        return h;
    }();
    return hooks;
}

}  // namespace velmora::app
