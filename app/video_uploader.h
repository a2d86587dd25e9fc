#pragma once
// Uploads a finished recording to the game's server in parts small enough
// for its body limit (see server/video_store.h), one request at a time,
// polled between frames. Reports the upload's number (1, 2, ...) when the
// server has the whole file, -1 when it refused or could not be reached.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {
class WebRequest;
}

namespace velmora::app {

class VideoUploader {
  public:
    static constexpr std::size_t kPartBytes = 12 * 1024;

    // The game's server address ends in "/"; the paths below begin with one.
    void SetServer(const std::string& baseUrl) {
        base_ = baseUrl;
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
    }
    // False (and done not called) while another upload runs.
    bool Start(const std::string& path, std::function<void(int videoId)> done);
    // Advances the upload; call once a frame after the web client's pump.
    void Pump();
    bool Busy() const { return static_cast<bool>(done_); }
    // The served address of the last finished upload, relative to the server.
    const std::string& LastLink() const { return link_; }

  private:
    void SendPart();
    void End(int videoId);

    std::string base_;
    std::string bytes_;
    std::string id_;
    std::string link_;
    std::size_t sent_ = 0;
    int uploads_ = 0;
    enum class Step { begin, part, finish } step_ = Step::begin;
    std::shared_ptr<engine::WebRequest> request_;
    std::function<void(int)> done_;
};

}  // namespace velmora::app
