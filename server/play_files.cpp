/*
 * Turns an address below /play/ into a file of one folder and sends it. Handle decodes and checks
 * the name, resolves it to a real path, and asks Load for the bytes with their type, gzip copy and
 * tag; then it picks a 304, the gzip copy or the plain body. Load shares its results between
 * threads through cache_, guarded by mutex_. The folder is resolved in the constructor, and an
 * empty folder_ makes Handle find nothing.
 */
#include "server/play_files.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velmora::server {

namespace fs = std::filesystem;

namespace {

// Files are held whole in memory, and sizes up to this also fit zlib's uInt counters.
constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name below /play/ with its escapes decoded; false when it is
// malformed or names anything but a plain path inside the folder.
bool DecodeName(std::string_view raw, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            // Both digits must be there: in "a%2" i is 1 and 3 >= 3 refuses it, while "%2F" passes
            // and gives 2 * 16 + 15 = 47, a slash.
            if (i + 2 >= raw.size()) return false;
            const int high = HexValue(raw[i + 1]);
            const int low = HexValue(raw[i + 2]);
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so %00 and %5C are refused like the raw characters. Decoding
        // happens once: "%252e" stays the literal text "%2e".
        if (c == '\0' || c == '\\') return false;
        name += c;
    }
    // Segments are cut from the decoded name, so a slash written as %2F separates them too. The
    // loop includes start == size to see an empty last segment: "a/" gives "a" and then "", which
    // is allowed, as is an empty name.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment(name.data() + start, end - start);
        if (segment == "." || segment == "..") return false;
        if (segment.empty() && end != name.size()) return false;  // "a//b" or a leading "/"
        start = end + 1;
    }
    return true;
}

std::string Gzip(const std::string& data) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size for these settings, so one Z_FINISH call has room to
    // end the stream. Any other outcome gives an empty string, which Load keeps as "no gzip copy".
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::string{};
}

// FNV-1a over the bytes: an ETag needs to change with the content, not to
// resist anyone.
std::string EtagOf(const std::string& data) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : data) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag = "\"";
    // Shifts 60 down to 0 give 16 digits, highest first, with leading zeros kept.
    for (int shift = 60; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 0xf];
    return tag + "\"";
}

bool AcceptsGzip(const HttpRequest& request) {
    const auto header = request[http::field::accept_encoding];
    const std::string_view accepted(header.data(), header.size());
    // "gzip;q=0" turns it off; anything subtler is rare enough to send it.
    return accepted.find("gzip") != std::string_view::npos &&
           accepted.find("gzip;q=0") == std::string_view::npos;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

PlayFiles::PlayFiles(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    // Resolved once, so the folder must exist by now; if it does not, folder_ stays empty.
    folder_ = fs::canonical(folder, ec);
    if (ec) folder_.clear();
}

std::string_view PlayFiles::TypeOf(std::string_view name) {
    struct Type {
        std::string_view suffix;
        std::string_view type;
    };
    static constexpr std::array<Type, 11> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".ttc", "font/collection"},
    }};
    // The match is case-sensitive and includes the dot: "a.json" does not end in ".js", and
    // "A.PNG" gets the fallback type.
    for (const Type& type : kTypes)
        if (EndsWith(name, type.suffix)) return type.type;
    return "application/octet-stream";
}

std::shared_ptr<const PlayFiles::Cached> PlayFiles::Load(const fs::path& file) {
    std::error_code ec;
    // Size and time are read before the bytes, so a file changed during the read no longer matches
    // its entry at the next request and is loaded again.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return nullptr;
    const fs::file_time_type modified = fs::last_write_time(file, ec);
    if (ec) return nullptr;
    const std::string key = file.string();
    {
        std::lock_guard lock(mutex_);
        auto found = cache_.find(key);
        if (found != cache_.end() && found->second->size == size &&
            found->second->modified == modified)
            return found->second;
    }
    // Reading and compressing run without the lock, so other requests are not held up. Two may
    // load the same file at once; the later one replaces the entry, and shared ownership keeps the
    // earlier copy alive for its reply.
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto cached = std::make_shared<Cached>();
    cached->body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return nullptr;
    cached->size = size;
    cached->modified = modified;
    cached->type = std::string(TypeOf(file.filename().string()));
    cached->gzipped = Gzip(cached->body);
    if (cached->gzipped.size() >= cached->body.size()) cached->gzipped.clear();
    cached->etag = EtagOf(cached->body);
    std::lock_guard lock(mutex_);
    cache_[key] = cached;
    return cached;
}

// Expects a path that Owns accepts: once "/play" is dealt with, the substr relies on the 6
// characters of "/play/" being there.
HttpResponse PlayFiles::Handle(const HttpRequest& request, std::string_view path) {
    if (request.method() != http::verb::head && request.method() != http::verb::get)
        return TextResponse(http::status::method_not_allowed, "Error: GET");
    if (path == "/play") {
        HttpResponse moved = TextResponse(http::status::moved_permanently, "/play/");
        moved.set(http::field::location, "/play/");
        return moved;
    }
    std::string name;
    if (!DecodeName(path.substr(std::string_view("/play/").size()), name))
        return TextResponse(http::status::bad_request, "Error: path");
    if (name.empty() || name.back() == '/') name += "index.html";
    const auto notFound = [] { return TextResponse(http::status::not_found, "Error: not found"); };
    if (folder_.empty()) return notFound();

    std::error_code ec;
    const fs::path file = fs::canonical(folder_ / name, ec);
    if (ec || !fs::is_regular_file(file, ec)) return notFound();
    // Symbolic links may point anywhere: only what really is inside is served.
    const std::string inside = folder_.string() + "/";
    if (file.string().rfind(inside, 0) != 0) return notFound();

    const std::shared_ptr<const Cached> cached = Load(file);
    if (!cached) return notFound();
    const auto match = request[http::field::if_none_match];
    const bool gzip = !cached->gzipped.empty() && AcceptsGzip(request);
    HttpResponse response = MakeResponse(
        std::string_view(match.data(), match.size()) == cached->etag ? http::status::not_modified
                                                                     : http::status::ok,
        "", cached->type);
    // Set before the 304 branch, so both kinds of reply carry these fields.
    response.set(http::field::etag, cached->etag);
    response.set(http::field::cache_control, "no-cache");
    response.set(http::field::vary, "Accept-Encoding");
    if (response.result() == http::status::not_modified) {
        response.body().clear();
        response.content_length(0);
        return response;
    }
    if (gzip) response.set(http::field::content_encoding, "gzip");
    // The session drops the body of a HEAD reply and keeps its length.
    response.body() = gzip ? cached->gzipped : cached->body;
    // MakeResponse counted an empty body, so the length has to be worked out again.
    response.prepare_payload();
    return response;
}

}  // namespace velmora::server
