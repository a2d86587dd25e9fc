#pragma once
// The gameplay video recorder as the game sees it: start, pause, resume and
// stop a recording of the game's frames, tag it, take its thumbnail, and
// open the sharing dialog for the last recording.
//
// The game offers every drawn frame it is asked for (WantsFrame, then
// SubmitFrame with the frame's pixels); the recorder keeps about 30 frames a
// second of recorded time, so paused stretches are left out of the video.
// SubmitFrame copies the pixels and returns: encoding runs on the
// recorder's own thread and never makes the game's frame wait (a frame that
// finds the encoder behind is dropped). Events arrive inside Poll() on the
// main thread.
#include <cstdint>
#include <string>

namespace velmora::engine {

class RecorderListener {
  public:
    virtual ~RecorderListener() = default;
    virtual void OnReadyForRecording(bool enabled) = 0;
    virtual void OnUploadCompleted(int videoId) = 0;
};

class VideoRecorder {
  public:
    virtual ~VideoRecorder() = default;

    virtual void SetListener(RecorderListener* listener) = 0;

    // False when not ready, or when the call does not fit the state (pause
    // while not recording...).
    virtual bool StartRecording(int width, int height) = 0;
    virtual bool PauseRecording() = 0;
    virtual bool ResumeRecording() = 0;
    virtual bool StopRecording() = 0;
    virtual bool IsRecording() const = 0;  // started and not stopped, paused or not
    virtual bool IsPaused() const = 0;

    // Tags the recording under way, or the last one when none is.
    virtual void SetMetadata(const std::string& key, const std::string& value) = 0;
    // Opens the sharing dialog for the last recording; false when there is none.
    virtual bool ShowShareDialog() = 0;
    // Keeps the next submitted frame as the recording's thumbnail.
    virtual bool TakeThumbnail() = 0;

    virtual bool WantsFrame(double now) const = 0;
    // rgba: width × height pixels, rows top first, `stride` bytes apart.
    virtual void SubmitFrame(const std::uint8_t* rgba, int width, int height, int stride,
                             double now) = 0;

    virtual void Poll(double now) = 0;
};

}  // namespace velmora::engine
