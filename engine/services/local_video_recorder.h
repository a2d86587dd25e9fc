#pragma once
// The recorder on this machine: MP4 files in a folder of the data folder,
// written by a thread of its own (see video_encoder.h for the file's
// guarantees), a PNG thumbnail beside each, and a sharing dialog that the
// game draws; confirming it hands the last recording to the upload function
// and reports OnUploadCompleted when the upload says so.
//
// The game's frame never waits on the encoder: SubmitFrame copies the pixels
// into one of a few buffers sized when the recording starts, or the game
// draws straight into one (AcquireFrame, then SubmitAcquired); when none is
// free the frame is dropped and counted (or, with waitForEncoder, waits for
// one). No allocation per frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/services/video_encoder.h"
#include "engine/services/video_recorder.h"

namespace velmora::engine {

struct LocalRecorderSettings {
    std::string folder;     // created when missing
    bool available = true;  // false: the ready event says not enabled
    int bufferedFrames = 6;
    // Wait for a free buffer instead of dropping the frame: for runs whose
    // frame clock is not the wall clock (headless), where waiting loses no
    // game time and every recorded frame should be kept.
    bool waitForEncoder = false;
    // Uploads a finished file and calls done(videoId) on the main thread,
    // done(-1) on failure. Unset: sharing is not offered.
    std::function<void(const std::string& path, std::function<void(int)> done)> upload;
};

class LocalVideoRecorder final : public VideoRecorder {
  public:
    explicit LocalVideoRecorder(LocalRecorderSettings settings);
    ~LocalVideoRecorder() override;

    void SetListener(RecorderListener* listener) override { listener_ = listener; }
    bool StartRecording(int width, int height) override;
    bool PauseRecording() override;
    bool ResumeRecording() override;
    bool StopRecording() override;
    bool IsRecording() const override { return recording_; }
    bool IsPaused() const override { return recording_ && paused_; }
    void SetMetadata(const std::string& key, const std::string& value) override;
    bool ShowShareDialog() override;
    bool TakeThumbnail() override;
    bool WantsFrame(double now) const override;
    void SubmitFrame(const std::uint8_t* rgba, int width, int height, int stride,
                     double now) override;
    void Poll(double now) override;

    // The frame due at `now` read straight into a buffer of the recording's
    // size: null when no frame is wanted or none is free (the frame is then
    // dropped). Hand it over with SubmitAcquired before the next frame; a
    // picture of another size is dropped and its buffer restored.
    PixelImage* AcquireFrame(double now);
    void SubmitAcquired();

    // The sharing dialog's buttons.
    bool ShareDialogOpen() const { return shareOpen_; }
    void ConfirmShare();
    void CancelShare() { shareOpen_ = false; }

    // Waits until the encoder thread has written everything submitted so far
    // (tests, quitting).
    void WaitUntilWritten();

    const std::string& LastRecordingPath() const { return lastPath_; }
    std::string ThumbnailPath() const { return lastPath_.empty() ? "" : lastPath_ + ".png"; }
    int DroppedFrames() const { return dropped_; }
    int AcceptedFrames() const { return accepted_; }
    std::string LastError() const;

  private:
    enum class JobKind { open, frame, finish, tag };
    struct Job {
        JobKind kind;
        int buffer = -1;
        bool thumbnail = false;
    };
    bool Push(const Job& job);
    void AdvanceClock(double now);
    int TakeBuffer();  // -1 (counted as dropped) when none is free
    void Release(int buffer);
    void Queue(int buffer);
    void Work();
    void Run(const Job& job);

    LocalRecorderSettings settings_;
    RecorderListener* listener_ = nullptr;
    bool readyReported_ = false;
    bool recording_ = false;
    bool paused_ = false;
    bool resync_ = false;
    bool thumbnailWanted_ = false;
    bool shareOpen_ = false;
    bool uploading_ = false;
    double nextFrameAt_ = 0;
    int width_ = 0;
    int height_ = 0;
    int dropped_ = 0;
    int accepted_ = 0;
    int recordings_ = 0;
    int acquired_ = -1;
    std::string lastPath_;
    VideoMetadata metadata_;

    // Shared with the encoder thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable bufferFreed_;
    std::vector<Job> jobs_;  // capacity fixed at construction
    std::vector<PixelImage> buffers_;
    std::vector<int> freeBuffers_;
    std::string openPath_;
    VideoMetadata jobMetadata_;
    std::string error_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;

    // The encoder thread's own.
    std::unique_ptr<VideoEncoder> encoder_;
    std::string encoderPath_;
};

}  // namespace velmora::engine
