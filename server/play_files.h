#pragma once
// The web build of the game, served at /play/ from one folder (the web
// preset's <build>/play), so the page reaches the score scripts and the
// room relay on its own origin.
//
//   GET /play             -> 301 to /play/
//   GET /play/            -> index.html
//   GET /play/<name>      -> that file of the folder
//
// Only regular files inside the folder are served: a path with a "." or
// ".." segment, a backslash, a NUL or an escape that decodes to one is
// refused, and a file whose real path (symbolic links followed) leaves the
// folder is not found. Each reply has its file's type; gzip-capable clients
// get the file compressed. Files are read and compressed once and kept
// while their size and modification time stay the same; replies carry an
// ETag and ask the browser to revalidate (the build's names carry no
// content hash), so an unchanged file costs a 304. Thread-safe.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/http_types.h"

namespace velmora::server {

class PlayFiles {
  public:
    // An empty folder name: nothing is served (every /play/ address is 404).
    explicit PlayFiles(const std::string& folder);

    static bool Owns(std::string_view path) {
        return path == "/play" || path.rfind("/play/", 0) == 0;
    }
    HttpResponse Handle(const HttpRequest& request, std::string_view path);

    // The content type for a file name; application/octet-stream if unknown.
    static std::string_view TypeOf(std::string_view name);

  private:
    struct Cached {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::string type;
        std::string body;
        std::string gzipped;  // empty when compressing would not help
        std::string etag;
    };
    std::shared_ptr<const Cached> Load(const std::filesystem::path& file);

    std::filesystem::path folder_;  // canonical; empty: serving nothing
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Cached>> cache_;
};

}  // namespace velmora::server
