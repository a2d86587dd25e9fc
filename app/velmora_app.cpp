/*
 * Runs one launch of the program from command line to exit status. RunVelmora first settles what
 * can be refused from the arguments alone, then resets the engine, applies the device overrides,
 * connects the server, opens the presentation and hands two closures to RunMainLoop: one that runs
 * a frame and one that ends the run. Network replies and script events enter the frame as engine
 * systems. The order of the locals matters, because their destructors undo the launch in reverse
 * on each return after the reset.
 */
#include "app/velmora_app.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/app_options.h"
#include "app/launch_services.h"
#include "app/main_loop.h"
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
#include "engine/platform/device.h"
#include "engine/platform/system_language.h"
#include "engine/platform/web_client.h"
#include "engine/services/location_service.h"
#include "engine/services/platform_services.h"

namespace velmora::app {

namespace {

// Network replies advance only here, between frames.
class WebPump : public engine::EngineSystem {
  public:
    // Runs first in its own phase; unscaled time is passed on so that service timing does not
    // follow the game's time scale.
    void BeginFrame() override {
        engine::WebClient::Shared().Pump();
        engine::PlatformServices::Pump(engine::Time::unscaledTime);
    }
};

void ResetEngine() {
    engine::ResetEngineCore(0);
    engine::Input::Reset();
}

bool WriteDump(const AppOptions& o, const GameHooks& hooks, std::ostream& out, std::ostream& err) {
    // No file asked for counts as success, so the caller can take false as a real failure.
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
    // An open that failed leaves the stream in a failed state and the write changes nothing, so it
    // is noticed here too.
    if (!file) {
        err << "velmora: cannot write state dump '" << o.dumpStateFile << "'\n";
        return false;
    }
    return true;
}

// The end of a launch, on every way out of it: the engine back to a clean
// slate, then the save store and the server link closed.
class LaunchEnd {
  public:
    explicit LaunchEnd(const GameHooks& hooks) : hooks_(hooks) {}
    // A copy would reset the engine and disconnect the server a second time.
    LaunchEnd(const LaunchEnd&) = delete;
    LaunchEnd& operator=(const LaunchEnd&) = delete;
    ~LaunchEnd() {
        ResetEngine();
        if (hooks_.disconnectServer) hooks_.disconnectServer();
    }

  private:
    const GameHooks& hooks_;
};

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
    // Without a checkContent hook the problem stays empty and the check passes.
    if (o.checkContent) {
        std::string problem = hooks.checkContent ? hooks.checkContent(o.checkContentDir) : "";
        if (!problem.empty()) {
            err << "velmora: " << problem << "\n";
            return 2;
        }
        out << "content ok\n";
        return 0;
    }

    // Script and language are read before the engine is touched, so a bad one returns 2 with
    // nothing to undo.
    std::vector<ScriptEvent> events;
    if (!o.scriptFile.empty()) {
        ParsedScript script = LoadScript(o.scriptFile);
        if (!script.error.empty()) {
            err << "velmora: " << script.error << "\n";
            return 2;
        }
        events = std::move(script.events);
    }

    std::optional<engine::SystemLanguage> language;
    if (!o.systemLanguage.empty()) {
        language = engine::ParseSystemLanguage(o.systemLanguage);
        if (!language) {
            err << "velmora: unknown system language '" << o.systemLanguage << "'\n";
            return 2;
        }
    }

    ResetEngine();
    if (hooks.beginLaunch) hooks.beginLaunch();
    engine::log::SetQuiet(o.headless);
    // The reset precedes the overrides, which are applied only when given. DataDir() is read
    // further down by the services and the server hook, so SetDataDir has to come before both.
    engine::Device::Reset();
    if (!o.dataDir.empty()) engine::Device::SetDataDir(o.dataDir);
    if (!o.deviceId.empty()) engine::Device::SetUniqueIdentifier(o.deviceId);
    if (language) engine::Device::SetSystemLanguage(*language);
    engine::LocationService::Configure(o.location);
    // A seed of 0 still counts as given; only a missing one draws from the random device.
    engine::Random::InitState(o.seed ? *o.seed : std::random_device{}());

    // Declared after the presentation, so the engine lets go of what it drew
    // with while the window and its context still exist.
    Presentation presentation;
    const LaunchEnd end(hooks);
    LaunchServices services(engine::Device::DataDir(), o.headless);

    std::string serverUrl;
    if (hooks.connectServer) {
        std::string serverError;
        serverUrl =
            hooks.connectServer(o.offline, o.serverUrl, engine::Device::DataDir(), serverError);
        // A server error is only a warning; the launch goes on with whatever address the hook
        // returned.
        if (!serverError.empty()) engine::log::Warn("{}; playing offline", serverError);
    }
    if (hooks.setServerAddress) hooks.setServerAddress(serverUrl);
    services.SetServerAddress(serverUrl);

    engine::Input::Install();
    std::string error;
    presentation.SetFrameTap(&services);
    if (!presentation.Start(o, error)) {
        err << "velmora: " << error << "\n";
        return 2;
    }
    WebPump webPump;
    // The loop gets plain pointers to these two locals, so no frame may run after they are gone.
    engine::FrameLoop::AddSystem(&webPump, engine::FramePhase::network);
    ScriptPlayer player(std::move(events), hooks);
    engine::FrameLoop::AddSystem(&player, engine::FramePhase::script);

    if (hooks.registerScenes) hooks.registerScenes();
    if (engine::Scenes::Has(hooks.firstScene)) engine::Scenes::Load(hooks.firstScene);

    int status = 0;
    const auto frame = [&](float dt) {
        // While minimised no engine frame runs, so neither the network pump nor the script
        // advances, yet a quit request is still heeded.
        if (presentation.minimised()) {
            presentation.AfterFrame(engine::Time::unscaledTime, error);
            return presentation.quitRequested() ? FrameOutcome::stop : FrameOutcome::idle;
        }
        engine::FrameLoop::RunFrame(dt);
        services.AfterFrame(engine::Time::unscaledTime);
        if (!presentation.AfterFrame(engine::Time::unscaledTime, error)) {
            err << "velmora: " << error << "\n";
            status = 2;
            return FrameOutcome::stop;
        }
        if (presentation.quitRequested()) return FrameOutcome::stop;
        // Tested before the script's own quit, so a script that fails and quits in one frame still
        // gives status 2.
        if (!player.failure().empty()) {
            err << "velmora: " << player.failure() << "\n";
            status = 2;
            return FrameOutcome::stop;
        }
        if (player.quitRequested() || engine::Device::QuitRequested()) return FrameOutcome::stop;
        // The slack absorbs rounding: ten steps of 0.1 added as doubles give 0.9999999999999999,
        // which must still reach a limit of 1.
        if (o.quitAfter && engine::Time::unscaledTime + 1e-9 >= *o.quitAfter)
            return FrameOutcome::stop;
        return FrameOutcome::ran;
    };
    // The dump reads the state that LaunchEnd wipes, so this must run before the locals go. A
    // failed frame still gets its dump and keeps its status 2.
    const auto finish = [&] {
        if (!WriteDump(o, hooks, out, err)) status = 2;
        return status;
    };
    return RunMainLoop({o.headless, o.frameDt}, frame, finish);
}

}  // namespace velmora::app
