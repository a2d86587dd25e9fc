// Shared videos on a real server over loopback: uploaded in parts, served
// back byte for byte, and every limit refused with its own status.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

// Drives the upload protocol through HTTP alone: Begin declares a size and gets an id, Part sends
// bytes at an offset, and a finish request turns the parts into a file that can be fetched. The
// helpers hand back raw replies or bodies, so a test can check refusals as well as successes.
class Videos : public ServerTest {
  protected:
    // A small fragmented-MP4-shaped file: an ftyp box, then bulk.
    static std::string FakeVideo(std::size_t size) {
        // The explicit length 4 keeps the leading zero bytes, which would otherwise end the string
        // at once.
        std::string bytes = std::string("\0\0\0\x18", 4) + "ftypisom";
        while (bytes.size() < size) bytes.push_back(static_cast<char>(bytes.size() * 31));
        // Cuts the 12-byte header down when a smaller size is asked for.
        bytes.resize(size);
        return bytes;
    }
    // A failed begin is only recorded, as ASSERT cannot be used in a function returning a value;
    // the error body then comes back as the id.
    std::string Begin(std::size_t size) {
        const HttpReply reply =
            Post(port(), "/videos/new?size=" + std::to_string(size) + "&type=video/mp4", "");
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }
    HttpReply Part(const std::string& id, std::size_t offset, const std::string& bytes) {
        return Post(port(), "/videos/" + id + "/part?offset=" + std::to_string(offset), bytes);
    }
};

TEST_P(Videos, uploadedInPartsAndServedBackByteForByte) {
    const std::string video = FakeVideo(50'000);
    const std::string id = Begin(video.size());
    ASSERT_EQ(id.size(), 32u);
    // Five parts: four of 12,000 bytes, then 2,000 at offset 48,000.
    for (std::size_t at = 0; at < video.size(); at += 12'000) {
        const HttpReply reply = Part(id, at, video.substr(at, 12'000));
        ASSERT_EQ(reply.status, 200) << reply.body;
    }
    EXPECT_EQ(Get(port(), "/videos/" + id + ".mp4").status, 404) << "served before it was finished";
    const HttpReply finished = Post(port(), "/videos/" + id + "/finish", "");
    ASSERT_EQ(finished.status, 200) << finished.body;
    EXPECT_EQ(finished.body, "/videos/" + id + ".mp4");
    const HttpReply served = Get(port(), finished.body);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.headers.count("content-type") ? served.headers.at("content-type") : "",
              "video/mp4");
    // Compared as a bool so that a mismatch does not print 50,000 binary bytes.
    EXPECT_TRUE(served.body == video) << "not byte for byte";
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(config_.dataDir) / "videos" / (id + ".mp4")));
}

TEST_P(Videos, refusesWhatBreaksTheLimits) {
    struct Case {
        std::string target;
        int status;
    };
    const Case begins[] = {
        {"/videos/new?size=100000000&type=video/mp4", 413},
        {"/videos/new?size=1000&type=text/html", 415},
        {"/videos/new?size=-5&type=video/mp4", 400},
        {"/videos/new?type=video/mp4", 400},
        {"/videos/../../etc/passwd/part?offset=0", 404},
        {"/videos/0123456789abcdef0123456789abcdef/part?offset=0", 404},
    };
    for (const Case& c : begins)
        EXPECT_EQ(Post(port(), c.target, "x").status, c.status) << c.target;

    const std::string id = Begin(100);
    EXPECT_EQ(Part(id, 0, "<html>this is not a video</html>").status, 415);
    // Valid bytes under the same id now get 404, because the refusal dropped the upload.
    EXPECT_EQ(Part(id, 0, FakeVideo(100)).status, 404) << "a refused upload stays open";

    const std::string second = Begin(100);
    ASSERT_EQ(Part(second, 0, FakeVideo(60)).status, 200);
    // Only 60 bytes are held, so offset 80 would leave a hole; the reply body names the offset to
    // resume from.
    const HttpReply gap = Part(second, 80, "x");
    EXPECT_EQ(gap.status, 409);
    EXPECT_EQ(gap.body, "60") << "the client cannot resume";
    // The offset is right here, but 60 + 41 = 101 exceeds the declared 100.
    EXPECT_EQ(Part(second, 60, std::string(41, 'x')).status, 413) << "past the declared size";
    EXPECT_EQ(Post(port(), "/videos/" + second + "/finish", "").status, 400)
        << "finished incomplete";
}

// Each TEST_P above runs once per listed backend.
INSTANTIATE_TEST_SUITE_P(Stores, Videos, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace velmora::server::testing
