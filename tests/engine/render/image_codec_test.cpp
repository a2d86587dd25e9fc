/*
 * Encodes pictures to PNG and JPEG, decodes them back to RGBA, and feeds the decoder input it has
 * to refuse. Decode reports failure through its result: the image is unset and the error holds the
 * reason, so the tests check the image before they read pixels. Checker supplies the pictures that
 * go through the encoders, while byte strings stand for files those encoders would not write.
 * Parameterised suites run one test body over several PNG kinds, both encoders and a list of
 * foreign formats.
 */
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

// Squares of 8 pixels alternate by the parity of x / 8 + y / 8: (0, 0) gives 0, the blue colour,
// and (12, 3) gives 1, the red one. Blue has alpha 128, so a codec that drops transparency is
// noticed. The squares line up with JPEG's 8 x 8 blocks, which keeps its losses small.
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
    // Unequal sides that are not multiples of 8 expose swapped dimensions and padded rows.
    PixelImage source = Checker(37, 21);
    // One odd pixel in the corner reveals a vertical flip. Its low alpha also reveals
    // premultiplying, which would destroy the colour values 1, 2 and 3.
    source.Set(0, 0, {1, 2, 3, 4});
    std::vector<uint8_t> png = ImageCodec::EncodePng(source);
    ASSERT_FALSE(png.empty());
    // A PNG signature starts with the byte 0x89, so the letter P is at index 1.
    EXPECT_EQ(png[1], 'P');
    DecodedImage decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->width, 37);
    EXPECT_EQ(decoded.image->height, 21);
    // PNG is lossless, so the whole buffer can be compared exactly.
    EXPECT_EQ(decoded.image->rgba, source.rgba);
}

TEST(ImageCodec, jpegRoundTripIsCloseAndOpaque) {
    PixelImage source = Checker(64, 48);
    std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(source);
    ASSERT_GT(jpeg.size(), 100u);
    // FF D8 is the marker that begins a JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    DecodedImage decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded.image) << decoded.error;
    ASSERT_EQ(decoded.image->width, 64);
    glm::u8vec4 red = decoded.image->At(12, 3);  // inside a red square
    // JPEG is lossy: the source colour is (250, 30, 20), and the bounds leave room for drift.
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 60);
    // JPEG carries no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(red.a, 255);
}

// Each picture is one row high; pixels lists the expected row from left to right, and its length
// is the expected width.
struct PngKind {
    const char* name;
    std::string bytes;  // written by hand: our encoder only writes 8-bit RGBA
    std::vector<glm::u8vec4> pixels;
};

class ImageCodecPngKinds : public ::testing::TestWithParam<PngKind> {};

// Pictures from outside come in every colour type and depth PNG allows.
TEST_P(ImageCodecPngKinds, decodeToRgba) {
    const std::string& text = GetParam().bytes;
    DecodedImage decoded = ImageCodec::Decode(std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(decoded.image) << decoded.error;
    // Fatal on purpose: the loop below indexes by the expected width and would read outside a
    // narrower picture.
    ASSERT_EQ(decoded.image->width, static_cast<int>(GetParam().pixels.size()));
    ASSERT_EQ(decoded.image->height, 1);
    for (size_t x = 0; x < GetParam().pixels.size(); ++x)
        EXPECT_EQ(decoded.image->At(static_cast<int>(x), 0), GetParam().pixels[x]) << x;
}

// The explicit lengths are needed because the data contains zero bytes, at which a string built
// from the pointer alone would end. The expected pixels show the conversion rules: grey is copied
// to all three colours, one-bit and 16-bit samples are scaled to 0..255, missing alpha becomes
// 255, and a fully transparent palette entry keeps its colour.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageCodecPngKinds,
    ::testing::Values(
        PngKind{
            "paletteWithTransparency",
            std::string(
                "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
                "\x00"
                "\x00\x00\x01\x08\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45"
                "\xff\x00\x00\x00\x00\xff\x6c\xa1\xfd\x8e\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x00"
                "\xe5\xb7\x30\x4a\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x04\x00\x00"
                "\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                100),
            {{255, 0, 0, 255}, {0, 0, 255, 0}}},
        PngKind{
            "grey16",
            std::string(
                "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
                "\x00"
                "\x00\x00\x01\x10\x00\x00\x00\x00\x81\xd9\xfc\x15\x00\x00\x00\x0d\x49\x44\x41\x54"
                "\x78\x9c\x63\xf8\xff\x9f\x81\x01\x00\x06\xfe\x01\xff\xf5\x82\x55\xe5\x00\x00\x00"
                "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                70),
            {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        PngKind{
            "greyAlpha",
            std::string(
                "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
                "\x00"
                "\x00\x00\x01\x08\x04\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54"
                "\x78\x9c\x63\xf8\xef\xc0\xf0\x1f\x00\x05\xc0\x02\x3f\x2a\x8e\xb8\x8d\x00\x00\x00"
                "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                70),
            {{255, 255, 255, 64}, {0, 0, 0, 255}}},
        PngKind{
            "oneBitGrey",
            std::string(
                "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08"
                "\x00"
                "\x00\x00\x01\x01\x00\x00\x00\x00\xcb\x7b\xd2\xee\x00\x00\x00\x0a\x49\x44\x41\x54"
                "\x78\x9c\x63\x58\x00\x00\x00\xa2\x00\xa1\xdc\x8d\xb1\xcc\x00\x00\x00\x00\x49\x45"
                "\x4e\x44\xae\x42\x60\x82",
                67),
            {{255, 255, 255, 255},
             {0, 0, 0, 255},
             {255, 255, 255, 255},
             {0, 0, 0, 255},
             {0, 0, 0, 255},
             {0, 0, 0, 255},
             {0, 0, 0, 255},
             {0, 0, 0, 255}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCodec, badInputIsAnErrorNotACrash) {
    std::vector<uint8_t> empty;
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> png = ImageCodec::EncodePng(Checker(40, 40));
    // Half a file still has its signature, so the format check lets it through and the failure
    // must come from later in decoding.
    png.resize(png.size() / 2);
    std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(Checker(40, 40));
    jpeg.resize(jpeg.size() / 2);
    // Announces a segment of 16 bytes and then ends, so the decoder runs out of input inside a
    // header.
    std::vector<uint8_t> jpegHeaderOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    for (const std::vector<uint8_t>* bytes : {&empty, &garbage, &png, &jpeg, &jpegHeaderOnly}) {
        DecodedImage decoded = ImageCodec::Decode(*bytes);
        EXPECT_FALSE(decoded.image) << bytes->size();
        EXPECT_FALSE(decoded.error.empty());
    }
    // File errors are reported the same way, by an unset image or a false result, without an
    // exception.
    EXPECT_FALSE(ImageCodec::ReadFile("/nonexistent/picture.png").image);
    EXPECT_FALSE(ImageCodec::WritePng("/nonexistent/dir/picture.png", Checker(4, 4)));
}

// A plain function pointer is enough, since the lambdas given below capture nothing.
struct Encoding {
    const char* name;
    std::vector<uint8_t> (*encode)(const PixelImage&);
};

class ImageCodecLimit : public ::testing::TestWithParam<Encoding> {};

// The limit applies to a side, not to the area: with 128 the height of 20 would pass but the width
// of 300 does not. It is inclusive, as 300 is accepted for the same bytes. Finding the size in the
// message shows that the header was read before the refusal.
TEST_P(ImageCodecLimit, refusesPicturesLargerThanTheLimitBeforeDecoding) {
    std::vector<uint8_t> bytes = GetParam().encode(Checker(300, 20));
    DecodedImage decoded = ImageCodec::Decode(bytes, 128);
    EXPECT_FALSE(decoded.image);
    EXPECT_NE(decoded.error.find("300x20"), std::string::npos) << decoded.error;
    decoded = ImageCodec::Decode(bytes, 300);
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->width, 300);
    EXPECT_EQ(decoded.image->height, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageCodecLimit,
    ::testing::Values(Encoding{"png", [](const PixelImage& i) { return ImageCodec::EncodePng(i); }},
                      Encoding{"jpeg",
                               [](const PixelImage& i) { return ImageCodec::EncodeJpeg(i); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A few bytes may claim a picture of gigabytes: the claim is refused from the
// header, before any pixel memory is asked for.
TEST(ImageCodec, hugeClaimedSizesAreRefusedFromTheHeader) {
    // The header gives both sides as 00 00 EA 60, which is 60000. At four bytes a pixel that would
    // be 14.4 GB. No limit is passed, so this tests the default one.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\xea\x60\x00\x00"
        "\xea"
        "\x60\x08\x06\x00\x00\x00\x80\xd2\x75\x42\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60"
        "\x40"
        "\x05\x00\x00\x10\x00\x01\x39\xbd\x8f\x65\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        68);
    DecodedImage decoded = ImageCodec::Decode(std::vector<uint8_t>(png.begin(), png.end()));
    EXPECT_FALSE(decoded.image);
    EXPECT_NE(decoded.error.find("60000x60000"), std::string::npos) << decoded.error;

    // A real JPEG whose frame header is edited to 60000 x 60000.
    std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(Checker(16, 16));
    bool patched = false;
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // precision, so the height starts at i + 5 and the width at i + 7. The bound i + 9 keeps the
    // last write, at i + 8, inside the buffer, and the loop stops at the first match.
    for (size_t i = 0; i + 9 < jpeg.size() && !patched; ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
        jpeg[i + 5] = jpeg[i + 7] = 0xEA;  // height and width, big-endian
        jpeg[i + 6] = jpeg[i + 8] = 0x60;
        patched = true;
    }
    // Without a patched header the picture would decode as 16 x 16 and the checks below would fail
    // for a misleading reason.
    ASSERT_TRUE(patched);
    decoded = ImageCodec::Decode(jpeg);
    EXPECT_FALSE(decoded.image);
    EXPECT_NE(decoded.error.find("60000x60000"), std::string::npos) << decoded.error;
}

// No expected result is stored, as every entry must end in the same refusal.
struct OtherFormat {
    const char* name;
    std::string bytes;
};

class ImageCodecOtherFormats : public ::testing::TestWithParam<OtherFormat> {};

// Pictures from outside reach only the PNG and JPEG decoders: every other
// format is refused by its first bytes, even a well-formed one.
TEST_P(ImageCodecOtherFormats, areRefusedUnread) {
    const std::string& text = GetParam().bytes;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    DecodedImage decoded = ImageCodec::Decode(bytes);
    EXPECT_FALSE(decoded.image);
    // Comparing the whole message tells a refusal by signature from a decoder that started and
    // then failed.
    EXPECT_EQ(decoded.error, "not a PNG or JPEG picture");
}

// Lengths are given where the data contains zero bytes. Some literals are split after an escape
// such as \x15 because a hex escape swallows all hex digits that follow; joined up, the next 5s
// would become part of it. The last entry has six of the eight PNG signature bytes.
INSTANTIATE_TEST_SUITE_P(
    Signatures, ImageCodecOtherFormats,
    ::testing::Values(
        // The input that once crashed the decoder inside a PGM header.
        OtherFormat{"pgm", std::string("P55\n55\n555\x15"
                                       "55575055\x15"
                                       "55575050",
                                       28)},
        OtherFormat{"ppm", std::string("P6\n1 1\n255\n\xff\x00\x00", 14)},
        OtherFormat{"gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)},
        OtherFormat{"bmp", std::string("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14)},
        OtherFormat{"psd", std::string("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03", 14)},
        OtherFormat{
            "hdr",
            std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x80")},
        OtherFormat{"pic", std::string("\x53\x80\xf6\x34PICT\x00\x01\x00\x01", 12)},
        OtherFormat{
            "tga",
            std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x18\x00"
                        "\x00\x00\xff",
                        21)},
        // A PNG signature cut short is not a PNG.
        OtherFormat{"pngPrefix", std::string("\x89PNG\r\n", 6)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::engine
