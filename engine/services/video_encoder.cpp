/*
 * Encodes RGBA frames into a fragmented MP4 with the FFmpeg libraries. Open sets up muxer, codec,
 * stream and colour converter in a fixed order; Encode converts one picture, stamps it with the
 * frame count and sends it to the codec; Drain moves the packets that are ready into the file.
 * Finish flushes the codec through the same Drain and writes the trailer. finished_ gates all
 * this: it is true until Open has succeeded and again once Finish has begun.
 */
#include "engine/services/video_encoder.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/services/av_handles.h"

namespace velmora::engine {

namespace {

// H.264 first; the codec library's own MPEG-4 part 2 encoder is always there.
const AVCodec* ChooseCodec() {
    if (const AVCodec* codec = avcodec_find_encoder_by_name("libx264")) return codec;
    if (const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264)) return codec;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

struct ScaleDeleter {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

}  // namespace

struct VideoEncoder::Handles {
    av::Output output;
    av::Codec codec;
    av::Frame frame;
    av::Packet packet;
    std::unique_ptr<SwsContext, ScaleDeleter> scale;
    // Dangles once Finish has released the output; the finished_ test in Encode keeps it from
    // being used after that.
    AVStream* stream = nullptr;  // owned by the output
};

VideoEncoder::VideoEncoder() : handles_(std::make_unique<Handles>()) {}

VideoEncoder::~VideoEncoder() {
    // A destructor cannot return an error, so a caller who needs to know whether the file was
    // completed calls Finish itself.
    if (!finished_) (void)Finish();
}

std::string VideoEncoder::ChosenCodecName() {
    const AVCodec* codec = ChooseCodec();
    return codec ? codec->name : "";
}

protocol::Result<std::unique_ptr<VideoEncoder>> VideoEncoder::Open(const std::string& path,
                                                                   int width, int height,
                                                                   const VideoMetadata& metadata) {
    using R = protocol::Result<std::unique_ptr<VideoEncoder>>;
    // The codec library's chatter would drown the game's log; errors come
    // back as values.
    av_log_set_level(AV_LOG_ERROR);
    // YUV 4:2:0 keeps one colour sample per 2x2 pixels, hence even sizes: 1281 becomes 1280, while
    // 17 becomes 16 and just passes the check below.
    width &= ~1;
    height &= ~1;
    if (width < 16 || height < 16) return R::Fail(path + ": frame size too small to record");
    const AVCodec* codec = ChooseCodec();
    if (!codec) return R::Fail(path + ": no video encoder in the codec library");

    std::unique_ptr<VideoEncoder> encoder(new VideoEncoder());
    Handles& h = *encoder->handles_;
    encoder->path_ = path;
    encoder->width_ = width;
    encoder->height_ = height;
    encoder->codecName_ = codec->name;
    encoder->finished_ = true;  // nothing to finish until the header is out

    AVFormatContext* output = nullptr;
    int status = avformat_alloc_output_context2(&output, nullptr, "mp4", path.c_str());
    if (status < 0 || !output) return R::Fail(path + ": mp4 output: " + av::Error(status));
    h.output.reset(output);

    h.codec.reset(avcodec_alloc_context3(codec));
    if (!h.codec) return R::Fail(path + ": out of memory");
    AVCodecContext* c = h.codec.get();
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, kFramesPerSecond};
    c->framerate = AVRational{kFramesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = kFramesPerSecond;  // one key frame, hence one fragment, a second
    // Without B-frames, packets leave the encoder in display order.
    c->max_b_frames = 0;
    c->bit_rate = 2'000'000;
    // MP4 keeps the codec's parameter sets in the file header, so the encoder must be told before
    // it opens to hand them over separately.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* codecOptions = nullptr;
    if (std::string(codec->name) == "libx264") {
        av_dict_set(&codecOptions, "preset", "veryfast", 0);
        av_dict_set(&codecOptions, "tune", "zerolatency", 0);
    }
    status = avcodec_open2(c, codec, &codecOptions);
    // Options the codec did not take stay in the dictionary, so it is freed before the status
    // check, on failure too.
    av_dict_free(&codecOptions);
    if (status < 0)
        return R::Fail(path + ": open encoder " + codec->name + ": " + av::Error(status));

    h.stream = avformat_new_stream(output, nullptr);
    if (!h.stream) return R::Fail(path + ": out of memory");
    h.stream->time_base = c->time_base;
    h.stream->avg_frame_rate = c->framerate;
    // Has to follow avcodec_open2, which fills in the codec's header data, and precede the file
    // header, which needs it.
    status = avcodec_parameters_from_context(h.stream->codecpar, c);
    if (status < 0) return R::Fail(path + ": stream parameters: " + av::Error(status));
    for (const auto& [key, value] : metadata)
        av_dict_set(&output->metadata, key.c_str(), value.c_str(), 0);

    status = avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (status < 0) return R::Fail(path + ": " + av::Error(status));
    AVDictionary* muxOptions = nullptr;
    // empty_moov writes the movie header before any frame, frag_keyframe starts a fragment at each
    // key frame, and use_metadata_tags admits keys outside MP4's fixed set.
    av_dict_set(&muxOptions, "movflags",
                "frag_keyframe+empty_moov+default_base_moof+use_metadata_tags", 0);
    av_dict_set(&muxOptions, "flush_packets", "1", 0);
    status = avformat_write_header(output, &muxOptions);
    av_dict_free(&muxOptions);
    if (status < 0) return R::Fail(path + ": mp4 header: " + av::Error(status));

    h.frame.reset(av_frame_alloc());
    h.packet.reset(av_packet_alloc());
    if (!h.frame || !h.packet) return R::Fail(path + ": out of memory");
    h.frame->format = c->pix_fmt;
    h.frame->width = width;
    h.frame->height = height;
    status = av_frame_get_buffer(h.frame.get(), 0);
    if (status < 0) return R::Fail(path + ": frame buffer: " + av::Error(status));
    h.scale.reset(sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!h.scale) return R::Fail(path + ": no RGBA to YUV conversion");
    // From here on the destructor completes the file if the caller does not.
    encoder->finished_ = false;
    return encoder;
}

protocol::Result<bool> VideoEncoder::Encode(const std::uint8_t* rgba, int stride) {
    using R = protocol::Result<bool>;
    if (finished_) return R::Fail(path_ + ": encode after finish");
    Handles& h = *handles_;
    // The codec may still hold the previous picture's buffer; the frame then gets a buffer of its
    // own, so the conversion does not overwrite that picture.
    int status = av_frame_make_writable(h.frame.get());
    if (status < 0) return R::Fail(path_ + ": frame: " + av::Error(status));
    const std::uint8_t* source[1] = {rgba};
    const int sourceStride[1] = {stride};
    sws_scale(h.scale.get(), source, sourceStride, 0, height_, h.frame->data, h.frame->linesize);
    // Counted in units of 1/30 s, so frame 45 is shown at 1.5 s.
    h.frame->pts = frames_++;
    status = avcodec_send_frame(h.codec.get(), h.frame.get());
    if (status < 0) return R::Fail(path_ + ": encode: " + av::Error(status));
    return Drain();
}

protocol::Result<bool> VideoEncoder::Drain() {
    using R = protocol::Result<bool>;
    Handles& h = *handles_;
    for (;;) {
        int status = avcodec_receive_packet(h.codec.get(), h.packet.get());
        // EAGAIN means the codec wants another frame, EOF that it is flushed; both are normal
        // ends.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
        if (status < 0) return R::Fail(path_ + ": encode: " + av::Error(status));
        // Writing the header may have changed the stream's time base: at 1/15360, frame 30 becomes
        // 15360, still one second.
        av_packet_rescale_ts(h.packet.get(), h.codec->time_base, h.stream->time_base);
        h.packet->stream_index = h.stream->index;
        // Takes over the packet's data and leaves it blank, ready for the next round.
        status = av_interleaved_write_frame(h.output.get(), h.packet.get());
        if (status < 0) return R::Fail(path_ + ": write: " + av::Error(status));
    }
}

protocol::Result<bool> VideoEncoder::Finish() {
    using R = protocol::Result<bool>;
    if (finished_) return true;
    // Set first, so that after a failure below the destructor does not write a second trailer.
    finished_ = true;
    Handles& h = *handles_;
    // A null frame switches the codec to draining, which lets Drain run on to EOF.
    avcodec_send_frame(h.codec.get(), nullptr);
    auto drained = Drain();
    const int status = av_write_trailer(h.output.get());
    h.output.reset();
    // A drain error is reported ahead of a trailer error, but only after the output has been
    // released.
    if (!drained) return drained;
    if (status < 0) return R::Fail(path_ + ": mp4 trailer: " + av::Error(status));
    return true;
}

}  // namespace velmora::engine
