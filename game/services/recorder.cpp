#include "game/services/recorder.h"

#include <charconv>

#include "engine/render/renderer.h"
#include "engine/services/platform_services.h"
#include "game/localization/all_languages.h"
#include "game/services/localized_text.h"
#include "game/state/modules.h"

namespace velmora::game {

namespace {

engine::VideoRecorder* Service() { return engine::PlatformServices::recorder; }

// The shortest text that reads back as the same float, with a dot whatever
// the locale.
std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

Recorder::~Recorder() {
    if (Instance == this) Instance = nullptr;
}

void Recorder::Awake() { Instance = this; }

void Recorder::Start() {
    if (Service()) Service()->SetListener(this);
}

void Recorder::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Service()) Service()->SetListener(nullptr);
}

void Recorder::OnReadyForRecording(bool enabled) { isEnable = enabled; }

void Recorder::OnUploadCompleted(int /*videoId*/) { isAvailableVideo = false; }

bool Recorder::StartRecord() {
    if (!isEnable || !Service()) return false;
    if (!Service()->StartRecording(engine::Renderer::ScreenWidth(),
                                   engine::Renderer::ScreenHeight()))
        return false;
    isAvailableVideo = true;
    return true;
}

bool Recorder::PauseRecord() {
    if (!isEnable || !Service() || !Service()->IsRecording() || Service()->IsPaused()) return false;
    return Service()->PauseRecording();
}

bool Recorder::ResumeRecord() {
    if (!isEnable || !Service() || !Service()->IsPaused()) return false;
    return Service()->ResumeRecording();
}

bool Recorder::StopRecord() {
    if (!isEnable || !Service() || !Service()->IsRecording()) return false;
    return Service()->StopRecording();
}

bool Recorder::ShareRecord() {
    if (!isEnable || !Service()) return false;
    Service()->SetMetadata("name", LocalizedText(AllLanguages::notifiTitle()));
    Service()->SetMetadata("score", FloatText(Modules::totalScore));
    return Service()->ShowShareDialog();
}

bool Recorder::TakeThumbnail() {
    if (!isEnable || !Service()) return false;
    return Service()->TakeThumbnail();
}

// The local recorder has no player of its own: the file is in the data
// folder for any video player.
bool Recorder::PlayRecord() { return false; }

void Recorder::SetThumbnail(const Picture& /*texture*/) {
    // The thumbnail is written beside the recording; no picture to fill.
}

}  // namespace velmora::game
