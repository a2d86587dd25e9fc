/*
 * Drives an upload as a state machine: Start loads the whole file and asks for an id, and each
 * answered request lets Pump send the next part, then the finish call. Success and failure both
 * leave through End.
 */
#include "app/video_uploader.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/web_client.h"
#include "engine/platform/web_request.h"

namespace velmora::app {

bool VideoUploader::Start(const std::string& path, std::function<void(int)> done) {
    // The stored callback doubles as the busy flag.
    if (done_ || !done) return false;
    done_ = std::move(done);
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (base_.empty() || bytes_.empty()) {
        engine::log::Warn("video upload: {}", base_.empty() ? "no server" : "cannot read " + path);
        // Here done runs before Start returns, and Start still returns true.
        End(-1);
        return true;
    }
    sent_ = 0;
    step_ = Step::begin;
    request_ = engine::WebClient::Shared().PostBytes(
        base_ + "/videos/new?size=" + std::to_string(bytes_.size()) + "&type=video/mp4", "");
    return true;
}

void VideoUploader::SendPart() {
    // A file of 30000 bytes goes as 12288, 12288 and 5424.
    const std::size_t size = std::min(kPartBytes, bytes_.size() - sent_);
    request_ = engine::WebClient::Shared().PostBytes(
        base_ + "/videos/" + id_ + "/part?offset=" + std::to_string(sent_),
        bytes_.substr(sent_, size));
    sent_ += size;
}

void VideoUploader::Pump() {
    if (!request_ || !request_->IsDone()) return;
    // Taking the request out leaves the member empty for the next one.
    const auto reply = std::move(request_);
    if (!reply->Error().empty()) {
        engine::log::Warn("video upload refused: {} {}", reply->Error(), reply->Text());
        return End(-1);
    }
    switch (step_) {
        case Step::begin:
            id_ = reply->Text();
            step_ = Step::part;
            return SendPart();
        case Step::part:
            if (sent_ < bytes_.size()) return SendPart();
            step_ = Step::finish;
            request_ =
                engine::WebClient::Shared().PostBytes(base_ + "/videos/" + id_ + "/finish", "");
            return;
        case Step::finish:
            link_ = reply->Text();
            return End(++uploads_);
    }
}

void VideoUploader::End(int videoId) {
    bytes_.clear();
    // Cleared before the call, so the callback may start another upload.
    auto done = std::move(done_);
    done_ = nullptr;
    done(videoId);
}

}  // namespace velmora::app
