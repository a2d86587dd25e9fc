/*
 * Opens a video, copies its metadata and stream facts, then decodes every frame of the best video
 * stream to count them and note the first and last time stamps. Rate and length are worked out
 * from those stamps, not taken from the file's header, so they reflect what was really recorded.
 * The colour of the first frame's centre is kept so that a test can tell which picture came first.
 */
#include "tests/engine/services/video_probe.h"

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace velmora::engine::testing {

VideoProbe ProbeVideo(const std::string& path) {
    VideoProbe probe;
    AVFormatContext* format = nullptr;
    // A failed open leaves no context behind, so there is nothing to close on this path.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        probe.error = "cannot open " + path;
        return probe;
    }
    // Reads ahead in the file to fill in stream details that the header alone may not give.
    avformat_find_stream_info(format, nullptr);
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with this flag matches every entry, and passing the last entry back moves on to
    // the next.
    while ((entry = av_dict_get(format->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        probe.metadata[entry->key] = entry->value;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        probe.error = "no video stream";
        avformat_close_input(&format);
        return probe;
    }
    AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    probe.codec = avcodec_get_name(stream->codecpar->codec_id);
    probe.width = stream->codecpar->width;
    probe.height = stream->codecpar->height;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::int64_t firstPts = -1;
    std::int64_t lastPts = -1;
    // One packet may yield no frame or several, so this empties the decoder after each packet and
    // once more after the flush.
    auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            const std::int64_t pts = frame->best_effort_timestamp;
            if (probe.decodedFrames == 0) {
                firstPts = pts;
                SwsContext* scale = sws_getContext(frame->width, frame->height,
                                                   static_cast<AVPixelFormat>(frame->format),
                                                   frame->width, frame->height, AV_PIX_FMT_RGB24,
                                                   SWS_POINT, nullptr, nullptr, nullptr);
                std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame->width) *
                                              frame->height * 3);
                std::uint8_t* planes[1] = {rgb.data()};
                const int strides[1] = {frame->width * 3};
                sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
                sws_freeContext(scale);
                // Row offset plus column, three bytes a pixel: for 480 x 800 that is (400 * 480 +
                // 240) * 3 = 576,720.
                const std::size_t centre =
                    (static_cast<std::size_t>(frame->height / 2) * frame->width +
                     frame->width / 2) *
                    3;
                for (int c = 0; c < 3; ++c) probe.firstCentre[c] = rgb[centre + c];
            }
            lastPts = pts;
            ++probe.decodedFrames;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        take();
    }
    // A null packet tells the decoder that the input has ended. Without it the frames it still
    // holds back would be missing from the count.
    avcodec_send_packet(decoder, nullptr);
    take();
    // A rate needs two time stamps. Sixty frames at 30 a second span 59 gaps, or 1.967 s: 59 /
    // 1.967 gives 30, and one more gap makes the length 2.0 s.
    if (probe.decodedFrames > 1) {
        const double seconds = static_cast<double>(lastPts - firstPts) * av_q2d(stream->time_base);
        probe.framesPerSecond = (probe.decodedFrames - 1) / seconds;
        probe.durationSeconds = seconds + seconds / (probe.decodedFrames - 1);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return probe;
}

}  // namespace velmora::engine::testing
