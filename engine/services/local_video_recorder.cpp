/*
 * Splits recording between the calling thread and one worker thread. The caller picks the frames
 * that are due, fills a buffer from a fixed pool and queues its index as a job; the worker runs
 * jobs in queue order, so a file sees open, its frames, then finish. The queue, the free list and
 * the metadata copy are guarded by mutex_. Pixels are read outside the lock, because a buffer
 * belongs to one side at a time and the pool is replaced only while the worker is idle.
 */
#include "engine/services/local_video_recorder.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/video_file_edits.h"

namespace velmora::engine {

namespace {

// Push refuses a 65th waiting job. TakeBuffer checks the same limit before a frame is filled, so
// Queue can ignore the result of its Push.
constexpr std::size_t kJobCapacity = 64;
constexpr double kFrameInterval = 1.0 / VideoEncoder::kFramesPerSecond;

}  // namespace

LocalVideoRecorder::LocalVideoRecorder(LocalRecorderSettings settings)
    : settings_(std::move(settings)) {
    jobs_.reserve(kJobCapacity);
    worker_ = std::thread([this] { Work(); });
}

LocalVideoRecorder::~LocalVideoRecorder() {
    if (recording_) StopRecording();
    {
        std::lock_guard lock(mutex_);
        // The worker leaves its loop only once the queue is empty, so jobs still waiting,
        // including the finish that StopRecording queued, run before join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool LocalVideoRecorder::Push(const Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() == kJobCapacity) return false;
        jobs_.push_back(job);
    }
    wake_.notify_one();
    return true;
}

bool LocalVideoRecorder::StartRecording(int width, int height) {
    if (!settings_.available || recording_) return false;
    // Clearing the lowest bit rounds down to an even size: 1281 becomes 1280. The minimum is
    // tested afterwards, so 17 passes as 16 while 15 is refused as 14.
    width &= ~1;
    height &= ~1;
    if (width < 16 || height < 16) return false;
    std::error_code ec;
    std::filesystem::create_directories(settings_.folder, ec);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path =
        (std::filesystem::path(settings_.folder) /
         ("recording-" + std::string(stamp) + "-" + std::to_string(++recordings_) + ".mp4"))
            .string();
    {
        std::unique_lock lock(mutex_);
        // The previous recording's buffers are released only once written.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
        // Needs the idle wait above, since a running frame job still reads the old pool. A
        // bufferedFrames below 2 is raised to 2.
        buffers_.assign(static_cast<std::size_t>(std::max(2, settings_.bufferedFrames)),
                        PixelImage(width, height));
        freeBuffers_.clear();
        for (int i = 0; i < static_cast<int>(buffers_.size()); ++i) freeBuffers_.push_back(i);
        openPath_ = path;
        jobMetadata_ = metadata_;
    }
    // The worker reads both sizes without the lock, so they are written while it is idle and
    // before the open job is pushed.
    width_ = width;
    height_ = height;
    recording_ = true;
    paused_ = false;
    resync_ = true;
    thumbnailWanted_ = true;  // every recording gets its first frame as thumbnail
    lastPath_ = path;
    Push({JobKind::open});
    return true;
}

bool LocalVideoRecorder::PauseRecording() {
    if (!recording_ || paused_) return false;
    paused_ = true;
    return true;
}

bool LocalVideoRecorder::ResumeRecording() {
    if (!recording_ || !paused_) return false;
    paused_ = false;
    resync_ = true;
    return true;
}

bool LocalVideoRecorder::StopRecording() {
    if (!recording_) return false;
    // A buffer acquired but not submitted goes back to the pool without being encoded; a later
    // SubmitAcquired then finds -1 and does nothing.
    if (acquired_ >= 0) Release(std::exchange(acquired_, -1));
    recording_ = false;
    paused_ = false;
    {
        std::lock_guard lock(mutex_);
        jobMetadata_ = metadata_;
    }
    // A full queue still finishes: wait for room rather than lose the file.
    while (!Push({JobKind::finish})) std::this_thread::yield();
    return true;
}

void LocalVideoRecorder::SetMetadata(const std::string& key, const std::string& value) {
    auto found = std::find_if(metadata_.begin(), metadata_.end(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found != metadata_.end())
        found->second = value;
    else
        metadata_.emplace_back(key, value);
    // During a recording the new value is only stored, and StopRecording hands it to the worker.
    // After one, a tag job rewrites the metadata of the finished file.
    if (recording_ || lastPath_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        jobMetadata_ = metadata_;
    }
    while (!Push({JobKind::tag})) std::this_thread::yield();
}

bool LocalVideoRecorder::ShowShareDialog() {
    if (lastPath_.empty() || !settings_.upload) return false;
    shareOpen_ = true;
    return true;
}

void LocalVideoRecorder::ConfirmShare() {
    if (!shareOpen_ || uploading_) return;
    shareOpen_ = false;
    uploading_ = true;
    // Blocks until the queue has drained, so finish and tag jobs already queued for the file have
    // run before the upload gets its path.
    WaitUntilWritten();
    // uploading_ stays set until the upload calls back, which blocks a second confirmation
    // meanwhile. A negative id clears it without telling the listener.
    settings_.upload(lastPath_, [this](int videoId) {
        uploading_ = false;
        if (videoId >= 0 && listener_) listener_->OnUploadCompleted(videoId);
    });
}

bool LocalVideoRecorder::TakeThumbnail() {
    if (!recording_) return false;
    thumbnailWanted_ = true;
    return true;
}

bool LocalVideoRecorder::WantsFrame(double now) const {
    // The small tolerance keeps a frame that is due exactly now from being skipped through
    // floating-point rounding.
    return recording_ && !paused_ && (resync_ || now + 1e-9 >= nextFrameAt_);
}

void LocalVideoRecorder::AdvanceClock(double now) {
    // Keep the 30 a second on the recorded clock; after a stall or a pause,
    // start counting again rather than bursting to catch up.
    if (resync_ || now - nextFrameAt_ > kFrameInterval)
        nextFrameAt_ = now + kFrameInterval;
    else
        nextFrameAt_ += kFrameInterval;
    resync_ = false;
}

int LocalVideoRecorder::TakeBuffer() {
    int buffer = -1;
    {
        std::unique_lock lock(mutex_);
        // Both conditions are needed: a free buffer is no use if its job cannot be queued. The
        // worker signals bufferFreed_ after every job, not just frames, because any finished job
        // may have made queue space.
        auto room = [this] { return !freeBuffers_.empty() && jobs_.size() < kJobCapacity; };
        if (settings_.waitForEncoder) bufferFreed_.wait(lock, room);
        if (room()) {
            buffer = freeBuffers_.back();
            freeBuffers_.pop_back();
        }
    }
    if (buffer < 0) ++dropped_;
    return buffer;
}

void LocalVideoRecorder::Release(int buffer) {
    {
        std::lock_guard lock(mutex_);
        freeBuffers_.push_back(buffer);
    }
    bufferFreed_.notify_all();
}

void LocalVideoRecorder::Queue(int buffer) {
    ++accepted_;
    Push({JobKind::frame, buffer, thumbnailWanted_});
    thumbnailWanted_ = false;
}

void LocalVideoRecorder::SubmitFrame(const std::uint8_t* rgba, int width, int height, int stride,
                                     double now) {
    if (!WantsFrame(now)) return;
    AdvanceClock(now);
    // The clock has already advanced, so a picture that is too small uses up its time slot. A
    // larger one is accepted and cropped to its first rows and columns.
    if (width < width_ || height < height_) {
        ++dropped_;
        return;
    }
    const int buffer = TakeBuffer();
    if (buffer < 0) return;
    std::uint8_t* target = buffers_[static_cast<std::size_t>(buffer)].rgba.data();
    // Rows are copied one at a time because the source stride may be wider: a 1281-pixel RGBA
    // source can step 5124 bytes while a 1280-pixel recording stores 5120.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(target + row * static_cast<std::size_t>(y),
                    rgba + static_cast<std::size_t>(stride) * y, row);
    Queue(buffer);
}

PixelImage* LocalVideoRecorder::AcquireFrame(double now) {
    if (acquired_ >= 0 || !WantsFrame(now)) return nullptr;
    AdvanceClock(now);
    acquired_ = TakeBuffer();
    return acquired_ >= 0 ? &buffers_[static_cast<std::size_t>(acquired_)] : nullptr;
}

void LocalVideoRecorder::SubmitAcquired() {
    if (acquired_ < 0) return;
    const int buffer = std::exchange(acquired_, -1);
    PixelImage& picture = buffers_[static_cast<std::size_t>(buffer)];
    if (picture.width != width_ || picture.height != height_) {
        // The screen changed size under the recording: this frame is lost,
        // the buffer is put back to the recording's size.
        picture = PixelImage(width_, height_);
        ++dropped_;
        return Release(buffer);
    }
    Queue(buffer);
}

void LocalVideoRecorder::Poll(double /*now*/) {
    if (!readyReported_ && listener_) {
        readyReported_ = true;
        const bool enabled = settings_.available && !VideoEncoder::ChosenCodecName().empty();
        // Without a codec, later StartRecording calls must fail too, so the setting is cleared
        // before the listener hears the result.
        if (!enabled) settings_.available = false;
        listener_->OnReadyForRecording(enabled);
    }
}

void LocalVideoRecorder::WaitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::string LocalVideoRecorder::LastError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void LocalVideoRecorder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stopping_) break;
            continue;
        }
        const Job job = jobs_.front();
        jobs_.erase(jobs_.begin());
        // Set under the same lock that removes the job; otherwise an idle_ waiter could see an
        // empty queue while the last job is still running.
        busy_ = true;
        lock.unlock();
        // Runs unlocked so the game can keep queueing during a slow encode, and because Run takes
        // the non-recursive mutex_ itself.
        Run(job);
        lock.lock();
        busy_ = false;
        if (job.kind == JobKind::frame) freeBuffers_.push_back(job.buffer);
        bufferFreed_.notify_all();
        if (jobs_.empty()) idle_.notify_all();
    }
    if (encoder_) (void)encoder_->Finish();
}

void LocalVideoRecorder::Run(const Job& job) {
    auto fail = [this](const std::string& message) {
        log::Error("recorder: {}", message);
        std::lock_guard lock(mutex_);
        error_ = message;
    };
    switch (job.kind) {
        case JobKind::open: {
            std::string path;
            VideoMetadata metadata;
            {
                std::lock_guard lock(mutex_);
                path = openPath_;
                metadata = jobMetadata_;
            }
            auto opened = VideoEncoder::Open(path, width_, height_, metadata);
            // encoder_ stays null after a failed open, which makes this recording's frame and
            // finish jobs return early.
            if (!opened) return fail(opened.error());
            encoder_ = std::move(opened).value();
            encoderPath_ = path;
            return;
        }
        case JobKind::frame: {
            if (!encoder_) return;
            const std::uint8_t* pixels = buffers_[static_cast<std::size_t>(job.buffer)].rgba.data();
            if (job.thumbnail) {
                auto written =
                    WritePngThumbnail(encoderPath_ + ".png", pixels, width_, height_, width_ * 4);
                // A failed thumbnail is recorded as the last error, but the frame is still
                // encoded.
                if (!written) fail(written.error());
            }
            auto encoded = encoder_->Encode(pixels, width_ * 4);
            if (!encoded) fail(encoded.error());
            return;
        }
        case JobKind::finish: {
            if (!encoder_) return;
            auto finished = encoder_->Finish();
            // Dropped before the result is checked, so even a failed finish leaves no encoder
            // behind for the next open.
            encoder_.reset();
            if (!finished) return fail(finished.error());
            // The file was opened with the metadata known at the start; falling into tag also
            // writes the entries set while recording.
            [[fallthrough]];
        }
        case JobKind::tag: {
            VideoMetadata metadata;
            {
                std::lock_guard lock(mutex_);
                metadata = jobMetadata_;
            }
            if (metadata.empty() || encoderPath_.empty()) return;
            auto tagged = RewriteVideoMetadata(encoderPath_, metadata);
            if (!tagged) fail(tagged.error());
            return;
        }
    }
}

}  // namespace velmora::engine
