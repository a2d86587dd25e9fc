#include "engine/render/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <string>

namespace velmora::engine {
namespace {

// More scans than any encoder writes: a progressive picture can otherwise
// make the decoder do quadratic work on a few kilobytes.
constexpr int kMaxScans = 500;

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp of the reading step that called libjpeg. The
// trap is plain C data, and so is every frame the jump crosses.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first, so libjpeg's err pointer is the trap
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info, const char* message) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    std::snprintf(trap->message, sizeof trap->message, "%s", message);
    std::longjmp(trap->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings stay quiet, except running out of data: libjpeg would fill the
// rest with grey, and a cut-off picture is an error like a corrupt one.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        Fail(info, "JPEG picture data ends early");
}

void LimitScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->progressive_mode && decompress->input_scan_number > kMaxScans)
        Fail(info, "JPEG picture has too many scans");
}

// Owns the decompressor. jpeg_destroy_decompress is safe on a struct that
// is zeroed or only partly created.
class Decompressor {
  public:
    Decompressor() {
        info_.err = jpeg_std_error(&trap_.manager);
        trap_.manager.error_exit = ErrorExit;
        trap_.manager.emit_message = EmitMessage;
        trap_.message[0] = '\0';
        progress_.progress_monitor = LimitScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct* info() { return &info_; }
    ErrorTrap* trap() { return &trap_; }
    jpeg_progress_mgr* progress() { return &progress_; }
    std::string message() const { return trap_.message[0] ? trap_.message : "unknown error"; }

  private:
    ErrorTrap trap_{};
    jpeg_decompress_struct info_{};
    jpeg_progress_mgr progress_{};
};

// Each step runs its libjpeg calls under its own setjmp and holds only C
// data, so a jump out of libjpeg skips no destructor.
bool Open(jpeg_decompress_struct* info, ErrorTrap* trap, jpeg_progress_mgr* progress,
          const uint8_t* data, size_t size) {
    if (setjmp(trap->jump)) return false;
    jpeg_create_decompress(info);  // zeroes everything but the error manager
    info->progress = progress;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

bool ReadPixels(jpeg_decompress_struct* info, ErrorTrap* trap, uint8_t* rgba) {
    if (setjmp(trap->jump)) return false;
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    if (info->output_width != info->image_width || info->output_height != info->image_height ||
        info->output_components != 4) {
        std::snprintf(trap->message, sizeof trap->message, "unexpected output layout");
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = rgba + size_t(info->output_scanline) * info->output_width * 4;
        if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

DecodedImage JpegDecoder::Decode(std::span<const uint8_t> bytes, int maxSide) {
    Decompressor decompressor;
    if (!Open(decompressor.info(), decompressor.trap(), decompressor.progress(), bytes.data(),
              bytes.size()))
        return {std::nullopt, "JPEG picture could not be read: " + decompressor.message()};
    const jpeg_decompress_struct& info = *decompressor.info();
    if (auto refused = DecodedImage::RefuseSize(info.image_width, info.image_height, maxSide))
        return *refused;
    PixelImage pixels(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (!ReadPixels(decompressor.info(), decompressor.trap(), pixels.rgba.data()))
        return {std::nullopt, "JPEG picture could not be decoded: " + decompressor.message()};
    return {std::move(pixels), {}};
}

}  // namespace velmora::engine
