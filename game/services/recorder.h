#pragma once
// The game's side of the video recorder: every call goes through
// Recorder::Instance, and each returns true when the recorder was asked to
// act. Until the recorder reports ready (isEnable) every call is refused.
#include "engine/core/component.h"
#include "engine/services/video_recorder.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class Recorder : public engine::Component, public engine::RecorderListener {
  public:
    static inline Recorder* Instance = nullptr;
    bool isEnable = false;
    bool isAvailableVideo = false;

    ~Recorder() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnReadyForRecording(bool enabled) override;
    void OnUploadCompleted(int videoId) override;

    bool StartRecord();
    bool PauseRecord();
    bool ResumeRecord();
    bool StopRecord();
    bool ShareRecord();
    bool TakeThumbnail();
    bool PlayRecord();
    void SetThumbnail(const Picture& texture);
};

}  // namespace velmora::game
