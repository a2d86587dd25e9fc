#include "app/velmora_app.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/app_options.h"
#include "app/presentation.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "engine/core/engine_reset.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/system_language.h"
#include "engine/platform/web_client.h"

namespace velmora::app {

namespace {

// Network replies advance only here, between frames.
class WebPump : public engine::EngineSystem {
  public:
    void BeginFrame() override { engine::WebClient::Shared().Pump(); }
};

void ResetEngine() {
    engine::ResetEngineCore(0);
    engine::Input::Reset();
}

bool WriteDump(const AppOptions& o, const GameHooks& hooks, std::ostream& out, std::ostream& err) {
    if (o.dumpStateFile.empty()) return true;
    // Store values are player data: never let one odd byte lose the dump.
    std::string text =
        DumpState(hooks).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (o.dumpStateFile == "-") {
        out << text << "\n";
        return true;
    }
    std::ofstream file(o.dumpStateFile, std::ios::binary | std::ios::trunc);
    file << text << "\n";
    if (!file) {
        err << "velmora: cannot write state dump '" << o.dumpStateFile << "'\n";
        return false;
    }
    return true;
}

bool ApplySystemLanguage(const std::string& text, std::string& error) {
    if (text.empty()) return true;
    if (auto language = engine::ParseSystemLanguage(text)) {
        engine::Device::SetSystemLanguage(*language);
        return true;
    }
    error = "unknown system language '" + text + "'";
    return false;
}

}  // namespace

int RunVelmora(const std::vector<std::string>& args, const GameHooks& hooks, std::ostream& out,
               std::ostream& err) {
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        err << "velmora: " << parsed.error << "\n";
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        out << UsageText();
        return 0;
    }
    if (o.checkContent) {
        std::string problem = hooks.checkContent ? hooks.checkContent(o.checkContentDir) : "";
        if (!problem.empty()) {
            err << "velmora: " << problem << "\n";
            return 2;
        }
        out << "content ok\n";
        return 0;
    }

    std::vector<ScriptEvent> events;
    if (!o.scriptFile.empty()) {
        ParsedScript script = LoadScript(o.scriptFile);
        if (!script.error.empty()) {
            err << "velmora: " << script.error << "\n";
            return 2;
        }
        events = std::move(script.events);
    }

    ResetEngine();
    if (hooks.beginLaunch) hooks.beginLaunch();
    engine::log::SetQuiet(o.headless);
    engine::Device::Reset();
    if (!o.dataDir.empty()) engine::Device::SetDataDir(o.dataDir);
    if (!o.deviceId.empty()) engine::Device::SetUniqueIdentifier(o.deviceId);
    std::string error;
    if (!ApplySystemLanguage(o.systemLanguage, error)) {
        err << "velmora: " << error << "\n";
        return 2;
    }
    engine::Random::InitState(o.seed ? *o.seed : std::random_device{}());

    std::string serverUrl;
    if (hooks.connectServer) {
        std::string serverError;
        serverUrl =
            hooks.connectServer(o.offline, o.serverUrl, engine::Device::DataDir(), serverError);
        if (!serverError.empty()) engine::log::Warn("{}; playing offline", serverError);
    }
    if (hooks.setServerAddress) hooks.setServerAddress(serverUrl);

    engine::Input::Install();
    Presentation presentation;
    if (!presentation.Start(o, error)) {
        err << "velmora: " << error << "\n";
        ResetEngine();
        if (hooks.disconnectServer) hooks.disconnectServer();
        return 2;
    }
    WebPump webPump;
    engine::FrameLoop::AddSystem(&webPump, engine::FramePhase::network);
    ScriptPlayer player(std::move(events), hooks);
    engine::FrameLoop::AddSystem(&player, engine::FramePhase::script);

    if (hooks.registerScenes) hooks.registerScenes();
    if (engine::Scenes::Has(hooks.firstScene)) engine::Scenes::Load(hooks.firstScene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
        float dt = o.frameDt;
        if (!o.headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (presentation.minimised()) {
            // In the background the game's time stands still.
            presentation.AfterFrame(engine::Time::unscaledTime, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            if (presentation.quitRequested()) break;
            continue;
        }
        engine::FrameLoop::RunFrame(dt);
        if (!presentation.AfterFrame(engine::Time::unscaledTime, error)) {
            err << "velmora: " << error << "\n";
            WriteDump(o, hooks, out, err);
            ResetEngine();
            if (hooks.disconnectServer) hooks.disconnectServer();
            return 2;
        }
        if (presentation.quitRequested()) break;
        if (!player.failure().empty()) {
            err << "velmora: " << player.failure() << "\n";
            WriteDump(o, hooks, out, err);
            ResetEngine();
            if (hooks.disconnectServer) hooks.disconnectServer();
            return 2;
        }
        if (player.quitRequested() || engine::Device::QuitRequested()) break;
        if (o.quitAfter && engine::Time::unscaledTime + 1e-9 >= *o.quitAfter) break;
        if (!o.headless && engine::Application::targetFrameRate > 0)
            std::this_thread::sleep_until(
                last + std::chrono::microseconds(1000000 / engine::Application::targetFrameRate));
    }
    bool written = WriteDump(o, hooks, out, err);
    ResetEngine();
    if (hooks.disconnectServer) hooks.disconnectServer();
    return written ? 0 : 2;
}

}  // namespace velmora::app
