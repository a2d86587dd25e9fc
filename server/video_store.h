#pragma once
// Shared gameplay videos: uploaded in parts (every request body stays under
// the server's body limit), kept in <dataDir>/videos, served back at a link.
//
//   POST /videos/new?size=N&type=video/mp4   -> 200 "<id>"   (32 hex digits)
//   POST /videos/<id>/part?offset=N  (bytes) -> 200 "<bytes so far>"
//   POST /videos/<id>/finish                 -> 200 "/videos/<id>.mp4"
//   GET  /videos/<id>.mp4                    -> the video
//
// Limits: one video at most maxBytes; only MP4 (the file must open with its
// "ftyp" box); parts in order (a part at the wrong offset gets 409 with the
// size so far, so a client resumes); at most maxOpenUploads unfinished at
// once. Ids are random, so links cannot be guessed; an id is checked to be
// hex before it names a file. Thread-safe.
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/form_fields.h"
#include "server/http_types.h"

namespace velmora::server {

struct VideoLimits {
    std::size_t maxBytes = 64u * 1024 * 1024;
    std::size_t maxOpenUploads = 64;
};

class VideoStore {
  public:
    explicit VideoStore(const std::string& dataDir, VideoLimits limits = {});

    // True when the path is one of the store's addresses.
    static bool Owns(std::string_view path) { return path.rfind("/videos/", 0) == 0; }
    HttpResponse Handle(const HttpRequest& request, std::string_view path,
                        const protocol::FormFields& query);

  private:
    struct Upload {
        std::size_t declared = 0;
        std::size_t written = 0;
    };
    HttpResponse Begin(const protocol::FormFields& query);
    HttpResponse Part(const std::string& id, const protocol::FormFields& query,
                      const std::string& body);
    HttpResponse Finish(const std::string& id);
    HttpResponse Serve(const std::string& id) const;
    std::filesystem::path FileOf(const std::string& id, bool finished) const;

    std::filesystem::path folder_;
    VideoLimits limits_;
    std::mutex mutex_;
    std::map<std::string, Upload> open_;
};

}  // namespace velmora::server
