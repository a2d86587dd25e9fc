/*
 * Takes a video in ordered pieces and serves it back once whole. Handle splits the address into an
 * id and a tail and picks the step: Begin adds an entry to open_ and creates a .part file, Part
 * appends to it, and Finish renames it to .mp4 and drops the entry. These steps hold mutex_ during
 * their disk work too, so uploads wait for one another. Serve takes no lock and opens just the
 * finished name.
 */
#include "server/video_store.h"

#include <charconv>
#include <fstream>
#include <random>
#include <system_error>

namespace velmora::server {

using protocol::FormFields;

namespace {

constexpr std::size_t kIdLength = 32;

// Lower-case hex of the exact length, so an accepted id has no dot or slash and FileOf stays
// inside folder_.
bool IsId(std::string_view text) {
    if (text.size() != kIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Four 32-bit draws give eight digits each, lowest four bits first: a draw of 0x1234abcd becomes
// "dcba4321".
std::string NewId() {
    static thread_local std::random_device device;
    static const char* const kHex = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < kIdLength / 8; ++i) {
        std::uint32_t bits = device();
        for (int j = 0; j < 8; ++j, bits >>= 4) id.push_back(kHex[bits & 15]);
    }
    return id;
}

// Accepts plain decimal digits that fit size_t; a sign, an overflow or trailing text gives false.
// For "12x" value has already been set to 12, so use it just when the result is true.
bool ParseSize(std::optional<std::string_view> text, std::size_t& value) {
    if (!text || text->empty()) return false;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size();
}

HttpResponse Text(http::status status, std::string body) {
    return TextResponse(status, std::move(body));
}

}  // namespace

VideoStore::VideoStore(const std::string& dataDir, VideoLimits limits)
    : folder_(std::filesystem::path(dataDir) / "videos"), limits_(limits) {}

std::filesystem::path VideoStore::FileOf(const std::string& id, bool finished) const {
    return folder_ / (id + (finished ? ".mp4" : ".mp4.part"));
}

// Expects a path that Owns accepts; one shorter than the prefix would make substr throw. In a part
// request the first 32 characters after the prefix become id and "/part" the tail.
HttpResponse VideoStore::Handle(const HttpRequest& request, std::string_view path,
                                const FormFields& query) {
    const bool get = request.method() == http::verb::get || request.method() == http::verb::head;
    const bool post = request.method() == http::verb::post;
    std::string_view rest = path.substr(std::string_view("/videos/").size());
    if (rest == "new" && post) return Begin(query);
    const std::string id(rest.substr(0, std::min(rest.size(), kIdLength)));
    const std::string_view tail = rest.substr(id.size());
    if (!IsId(id)) return Text(http::status::not_found, "no such video");
    if (tail == ".mp4" && get) return Serve(id);
    if (tail == "/part" && post) return Part(id, query, request.body());
    if (tail == "/finish" && post) return Finish(id);
    return Text(http::status::not_found, "no such video address");
}

HttpResponse VideoStore::Begin(const FormFields& query) {
    std::size_t size = 0;
    if (!ParseSize(query.Get("size"), size) || size == 0)
        return Text(http::status::bad_request, "size: a byte count");
    if (size > limits_.maxBytes)
        return Text(http::status::payload_too_large,
                    "size: at most " + std::to_string(limits_.maxBytes) + " bytes");
    if (query.Get("type").value_or("") != "video/mp4")
        return Text(http::status::unsupported_media_type, "type: video/mp4 only");
    std::lock_guard lock(mutex_);
    // Checked under the same lock as the insert below, so two requests cannot both take the last
    // place.
    if (open_.size() >= limits_.maxOpenUploads)
        return Text(http::status::service_unavailable, "busy: too many uploads");
    std::error_code ec;
    // The error is dropped because a missing folder shows up as a failed open below.
    std::filesystem::create_directories(folder_, ec);
    const std::string id = NewId();
    std::ofstream create(FileOf(id, false), std::ios::binary | std::ios::trunc);
    if (!create) return Text(http::status::internal_server_error, "cannot store the video");
    open_[id] = Upload{size, 0};
    return Text(http::status::ok, id);
}

HttpResponse VideoStore::Part(const std::string& id, const FormFields& query,
                              const std::string& body) {
    std::size_t offset = 0;
    if (!ParseSize(query.Get("offset"), offset))
        return Text(http::status::bad_request, "offset: a byte count");
    std::lock_guard lock(mutex_);
    auto found = open_.find(id);
    if (found == open_.end()) return Text(http::status::not_found, "no such upload");
    Upload& upload = found->second;
    // With 1000 bytes stored, a repeated part at offset 0 ends here and changes nothing.
    if (offset != upload.written)
        return Text(http::status::conflict, std::to_string(upload.written));
    if (body.empty()) return Text(http::status::bad_request, "empty part");
    if (upload.written + body.size() > upload.declared)
        return Text(http::status::payload_too_large, "more bytes than the declared size");
    // An MP4 file opens with its "ftyp" box; anything else is refused at once.
    if (upload.written == 0 && (body.size() < 8 || body.compare(4, 4, "ftyp") != 0)) {
        std::error_code ec;
        std::filesystem::remove(FileOf(id, false), ec);
        open_.erase(found);
        return Text(http::status::unsupported_media_type, "not an MP4 file");
    }
    std::ofstream out(FileOf(id, false), std::ios::binary | std::ios::app);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Pushes the buffer out so that a failed write shows in the stream before written is raised.
    out.flush();
    if (!out) return Text(http::status::internal_server_error, "cannot store the video");
    upload.written += body.size();
    return Text(http::status::ok, std::to_string(upload.written));
}

HttpResponse VideoStore::Finish(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(id);
    if (found == open_.end()) return Text(http::status::not_found, "no such upload");
    // The entry stays, so the client can send the rest and finish again.
    if (found->second.written != found->second.declared)
        return Text(http::status::bad_request,
                    "incomplete: " + std::to_string(found->second.written) + " of " +
                        std::to_string(found->second.declared) + " bytes");
    std::error_code ec;
    // Both names are in folder_, so the video appears under its final name already complete. On
    // failure the entry stays and finish can be repeated.
    std::filesystem::rename(FileOf(id, false), FileOf(id, true), ec);
    if (ec) return Text(http::status::internal_server_error, "cannot store the video");
    open_.erase(found);
    return Text(http::status::ok, "/videos/" + id + ".mp4");
}

HttpResponse VideoStore::Serve(const std::string& id) const {
    std::ifstream in(FileOf(id, true), std::ios::binary);
    if (!in) return Text(http::status::not_found, "no such video");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MakeResponse(http::status::ok, std::move(bytes), "video/mp4");
}

}  // namespace velmora::server
