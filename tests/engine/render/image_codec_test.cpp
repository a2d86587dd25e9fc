#include "engine/render/image_codec.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

PixelImage Checker(int w, int h) {
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      ((x / 8 + y / 8) % 2) ? glm::u8vec4(250, 30, 20, 255)
                                            : glm::u8vec4(10, 40, 230, 128));
    return image;
}

TEST(ImageCodec, pngRoundTripKeepsEveryPixelAndTheTopRow) {
    PixelImage source = Checker(37, 21);
    source.Set(0, 0, {1, 2, 3, 4});
    std::vector<uint8_t> png = ImageCodec::EncodePng(source);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png[1], 'P');
    DecodedImage decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->width, 37);
    EXPECT_EQ(decoded.image->height, 21);
    EXPECT_EQ(decoded.image->rgba, source.rgba);
}

TEST(ImageCodec, jpegRoundTripIsCloseAndOpaque) {
    PixelImage source = Checker(64, 48);
    std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(source);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    DecodedImage decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded.image) << decoded.error;
    ASSERT_EQ(decoded.image->width, 64);
    glm::u8vec4 red = decoded.image->At(12, 3);  // inside a red square
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 60);
    EXPECT_EQ(red.a, 255);
}

TEST(ImageCodec, badInputIsAnErrorNotACrash) {
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> truncated = ImageCodec::EncodePng(Checker(40, 40));
    truncated.resize(truncated.size() / 2);
    for (const std::vector<uint8_t>* bytes :
         {&empty, &garbage, static_cast<const std::vector<uint8_t>*>(&truncated)}) {
        DecodedImage decoded = ImageCodec::Decode(*bytes);
        EXPECT_FALSE(decoded.image);
        EXPECT_FALSE(decoded.error.empty());
    }
    EXPECT_FALSE(ImageCodec::ReadFile("/nonexistent/picture.png").image);
    EXPECT_FALSE(ImageCodec::WritePng("/nonexistent/dir/picture.png", Checker(4, 4)));
}

TEST(ImageCodec, refusesPicturesLargerThanTheLimitBeforeDecoding) {
    std::vector<uint8_t> png = ImageCodec::EncodePng(Checker(300, 20));
    DecodedImage decoded = ImageCodec::Decode(png, 128);
    EXPECT_FALSE(decoded.image);
    EXPECT_NE(decoded.error.find("300x20"), std::string::npos);
    EXPECT_TRUE(ImageCodec::Decode(png, 300).image);
}

}  // namespace
}  // namespace velmora::engine
