// The web build's folder served at /play/ by a real server over loopback:
// the right types, gzip for clients that take it, revalidation by ETag, and
// nothing outside the folder, however the path is spelled.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

namespace fs = std::filesystem;

// A status of 0 means that no complete header block came back, which no expected status in these
// tests matches.
struct RawReply {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    // A missing header and an empty one look the same here; use headers.count where the difference
    // matters.
    std::string header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? "" : found->second;
    }
};

// The target goes into the request line as written, so dots and broken escapes reach the server
// without a client tidying them first. Each line in extraHeaders must bring its own "\r\n".
// "Connection: close" is needed because RawExchange reads until the server closes.
RawReply Exchange(std::uint16_t port, const std::string& method, const std::string& target,
                  const std::string& extraHeaders = "") {
    const std::string text =
        RawExchange(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                              extraHeaders + "Connection: close\r\n\r\n");
    RawReply reply;
    const std::size_t end = text.find("\r\n\r\n");
    // "HTTP/1.1 200" is 12 characters long, with the status code at positions 9 to 11, so the
    // fixed offsets below need at least that much text.
    if (text.size() < 12 || end == std::string::npos) return reply;
    reply.status = std::stoi(text.substr(9, 3));
    std::size_t line = text.find("\r\n") + 2;
    // The last header line ends at the "\r\n" found at end itself, which moves line to end + 2 and
    // stops the loop before the body.
    while (line < end) {
        const std::size_t next = text.find("\r\n", line);
        const std::string header = text.substr(line, next - line);
        const std::size_t colon = header.find(':');
        std::string name = header.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        reply.headers[name] = header.substr(header.find_first_not_of(' ', colon + 1));
        line = next + 2;
    }
    reply.body = text.substr(end + 4);
    return reply;
}

std::string Gunzip(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib accept only the gzip wrapper, so a
    // bare zlib stream fails here.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
    std::string out;
    char buffer[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    // Z_OK means there may be more to unpack. Input cut short stops making progress and gives
    // Z_BUF_ERROR, so the loop still ends, and the caller gets the "(not gzip)" text instead of a
    // partial result.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::string("(not gzip)");
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next request. An existing file is replaced, which the rebuild check relies on.
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test its own database directory, with a site folder in it and a running server that
// publishes only the play folder. Members are destroyed in reverse order, so server_ goes before
// db_.
class PlayFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<TestDatabase>(Backend::sqlite);
        root_ = db_->dir() / "site";
        const fs::path play = root_ / "play";
        WriteFile(play / "index.html", "<!doctype html><title>game</title>");
        // 400 short, similar lines make 9090 bytes of text that compresses well, which the gzip
        // size check needs.
        for (int i = 0; i < 400; ++i) script_ += "function frame" + std::to_string(i) + "() {}\n";
        WriteFile(play / "index.js", script_);
        // The length is given because the bytes include zeros; without it the string would stop at
        // the first one and be empty.
        WriteFile(play / "index.wasm", std::string("\0asm\1\0\0\0", 8));
        WriteFile(play / "fonts" / "index.data", "font bytes");
        // Lies one level above the served folder, and its text holds the word "secret" that the
        // tests look for in replies.
        WriteFile(root_ / "secret.txt", "the server's own secret");
        fs::create_symlink(root_ / "secret.txt", play / "leak.txt");
        ServerConfig config;
        config.playDir = play.string();
        server_ = StartServer(*db_, config);
        ASSERT_TRUE(server_);
    }
    void TearDown() override {
        // TearDown runs even after a fatal failure in SetUp, when server_ may still be null.
        if (server_) server_->Stop();
    }
    std::uint16_t port() const { return server_->Port(); }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<Server> server_;
    fs::path root_;
    std::string script_;
};

TEST_F(PlayFilesTest, servesEachFileWithItsType) {
    struct Case {
        std::string target;
        std::string type;
        std::string body;
    };
    // The bare folder address must give index.html, and an escaped slash must lead to the same
    // file as a plain one.
    const Case cases[] = {
        {"/play/", "text/html; charset=utf-8", "<!doctype html><title>game</title>"},
        {"/play/index.html", "text/html; charset=utf-8", "<!doctype html><title>game</title>"},
        {"/play/index.js", "text/javascript; charset=utf-8", script_},
        {"/play/index.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
        {"/play/fonts/index.data", "application/octet-stream", "font bytes"},
        {"/play/fonts%2Findex.data", "application/octet-stream", "font bytes"},
    };
    for (const Case& c : cases) {
        const RawReply reply = Exchange(port(), "GET", c.target);
        EXPECT_EQ(reply.status, 200) << c.target;
        EXPECT_EQ(reply.header("content-type"), c.type) << c.target;
        EXPECT_EQ(reply.header("x-content-type-options"), "nosniff") << c.target;
        // Compared inside EXPECT_TRUE, so a mismatch prints the target and not the whole script.
        EXPECT_TRUE(reply.body == c.body) << c.target;
    }
    const RawReply moved = Exchange(port(), "GET", "/play");
    EXPECT_EQ(moved.status, 301);
    EXPECT_EQ(moved.header("location"), "/play/");
    EXPECT_EQ(Exchange(port(), "POST", "/play/index.html").status, 405);
}

TEST_F(PlayFilesTest, servesNothingOutsideTheFolder) {
    struct Case {
        std::string target;
        int status;
    };
    // Paths that are malformed or try to climb get 400; well-formed ones with no file to serve get
    // 404. The escaped forms show that dots, slashes and backslashes count after decoding too. A
    // doubled slash matters because joining a folder with "/etc/passwd" through std::filesystem
    // yields the absolute path, and a zero byte because C file calls would end the name there.
    const Case cases[] = {
        {"/play/../secret.txt", 400},
        {"/play/%2e%2e/secret.txt", 400},
        {"/play/fonts/%2E%2E/%2e%2e/secret.txt", 400},
        {"/play/fonts/..%2f..%2fsecret.txt", 400},
        {"/play/..%5csecret.txt", 400},
        {"/play/./index.html", 400},
        {"/play//etc/passwd", 400},
        {"/play/index.html%00.js", 400},
        {"/play/%zz", 400},
        {"/play/%2", 400},
        {"/play/leak.txt", 404},  // a link inside that points outside
        {"/play/missing.js", 404},
        {"/play/fonts", 404},  // a folder, not a file
    };
    for (const Case& c : cases) {
        const RawReply reply = Exchange(port(), "GET", c.target);
        EXPECT_EQ(reply.status, c.status) << c.target;
        // Also covers the error pages: several targets contain "secret" themselves, so a page that
        // repeats the requested path fails here as well.
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << c.target;
    }
}

TEST_F(PlayFilesTest, compressesForGzipClientsAndRevalidatesByEtag) {
    const RawReply plain = Exchange(port(), "GET", "/play/index.js");
    ASSERT_EQ(plain.status, 200);
    EXPECT_EQ(plain.headers.count("content-encoding"), 0u);
    const RawReply zipped =
        Exchange(port(), "GET", "/play/index.js", "Accept-Encoding: gzip, deflate, br\r\n");
    ASSERT_EQ(zipped.status, 200);
    EXPECT_EQ(zipped.header("content-encoding"), "gzip");
    EXPECT_EQ(zipped.header("vary"), "Accept-Encoding");
    // A quarter of the 9090 bytes is 2272, so the packed script must be smaller than that.
    EXPECT_LT(zipped.body.size(), script_.size() / 4);
    EXPECT_TRUE(Gunzip(zipped.body) == script_);

    const std::string etag = zipped.header("etag");
    ASSERT_FALSE(etag.empty());
    EXPECT_EQ(plain.header("etag"), etag) << "one tag per content, whatever the encoding";
    EXPECT_EQ(zipped.header("cache-control"), "no-cache");
    // Sends the tag taken from the gzip reply without asking for gzip, so the 304 depends on both
    // encodings sharing one tag.
    const RawReply again =
        Exchange(port(), "GET", "/play/index.js", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    // A rebuilt file is served anew, with a new tag.
    WriteFile(root_ / "play" / "index.js", script_ + "// rebuilt\n");
    const RawReply rebuilt =
        Exchange(port(), "GET", "/play/index.js", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(rebuilt.status, 200);
    EXPECT_TRUE(rebuilt.body == script_ + "// rebuilt\n");
    EXPECT_NE(rebuilt.header("etag"), etag);
}

TEST_F(PlayFilesTest, aServerWithoutAFolderServesNoPage) {
    server_->Stop();
    // The new server is started before the assignment destroys the old one, so the Stop above is
    // what keeps the two from running on the same database together.
    server_ = StartServer(*db_, ServerConfig{});
    ASSERT_TRUE(server_);
    EXPECT_EQ(Exchange(port(), "GET", "/play/").status, 404);
    EXPECT_EQ(Exchange(port(), "GET", "/play/index.html").status, 404);
}

}  // namespace
}  // namespace velmora::server::testing
