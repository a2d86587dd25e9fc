/*
 * Makes two files that go with a recording: a copy of an MP4 with changed metadata, and a PNG made
 * from RGBA pixels. Both are written under a temporary name beside the target and renamed once the
 * write has succeeded, so a failed write does not damage what was there. The MP4 copy carries the
 * encoded packets over as they are, without encoding them again.
 */
#include "engine/services/video_file_edits.h"

#include <cstdio>
#include <memory>

#include "engine/services/av_handles.h"

namespace velmora::engine {

protocol::Result<bool> RewriteVideoMetadata(const std::string& path,
                                            const VideoMetadata& metadata) {
    using R = protocol::Result<bool>;
    const std::string temporary = path + ".tagging";
    AVFormatContext* rawInput = nullptr;
    int status = avformat_open_input(&rawInput, path.c_str(), nullptr, nullptr);
    if (status < 0) return R::Fail(path + ": " + av::Error(status));
    av::Input input(rawInput);
    status = avformat_find_stream_info(input.get(), nullptr);
    if (status < 0) return R::Fail(path + ": stream info: " + av::Error(status));

    AVFormatContext* rawOutput = nullptr;
    status = avformat_alloc_output_context2(&rawOutput, nullptr, "mp4", temporary.c_str());
    if (status < 0) return R::Fail(temporary + ": " + av::Error(status));
    av::Output output(rawOutput);
    // Output streams are made in input order, so a packet's stream_index fits both files in the
    // copy loop.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(output.get(), nullptr);
        if (!stream) return R::Fail(temporary + ": out of memory");
        avcodec_parameters_copy(stream->codecpar, input->streams[i]->codecpar);
        // The input's tag may not suit the output container; zero lets the muxer choose one.
        stream->codecpar->codec_tag = 0;
        stream->time_base = input->streams[i]->time_base;
        stream->avg_frame_rate = input->streams[i]->avg_frame_rate;
    }
    // Old tags go in first, then the caller's: with flags 0 an equal key is replaced, while the
    // other old tags stay.
    av_dict_copy(&output->metadata, input->metadata, 0);
    for (const auto& [key, value] : metadata)
        av_dict_set(&output->metadata, key.c_str(), value.c_str(), 0);
    status = avio_open(&output->pb, temporary.c_str(), AVIO_FLAG_WRITE);
    if (status < 0) return R::Fail(temporary + ": " + av::Error(status));
    AVDictionary* options = nullptr;
    // Still fragmented: a kill while the copy is written leaves the old file.
    av_dict_set(&options, "movflags",
                "frag_keyframe+empty_moov+default_base_moof+use_metadata_tags", 0);
    status = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (status < 0) return R::Fail(temporary + ": header: " + av::Error(status));
    av::Packet packet(av_packet_alloc());
    while ((status = av_read_frame(input.get(), packet.get())) >= 0) {
        // Writing the header may have replaced the time base set above, so the target value is
        // read back from the output stream.
        av_packet_rescale_ts(packet.get(), input->streams[packet->stream_index]->time_base,
                             output->streams[packet->stream_index]->time_base);
        // The byte offset belonged to the old file; -1 marks it as unknown.
        packet->pos = -1;
        status = av_interleaved_write_frame(output.get(), packet.get());
        if (status < 0) {
            std::remove(temporary.c_str());
            return R::Fail(temporary + ": write: " + av::Error(status));
        }
    }
    status = av_write_trailer(output.get());
    // Released before the rename puts the copy in place of the original.
    output.reset();
    // After a failed trailer the rename is not tried, and the original stays.
    if (status < 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return R::Fail(path + ": cannot replace with the tagged copy");
    }
    return true;
}

protocol::Result<bool> WritePngThumbnail(const std::string& path, const std::uint8_t* rgba,
                                         int width, int height, int stride) {
    using R = protocol::Result<bool>;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec) return R::Fail(path + ": no PNG encoder");
    av::Codec context(avcodec_alloc_context3(codec));
    av::Frame frame(av_frame_alloc());
    av::Packet packet(av_packet_alloc());
    if (!context || !frame || !packet) return R::Fail(path + ": out of memory");
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_RGBA;
    // A still picture has no timing, but the encoder needs a valid time base to open.
    context->time_base = AVRational{1, 1};
    int status = avcodec_open2(context.get(), codec, nullptr);
    if (status < 0) return R::Fail(path + ": PNG encoder: " + av::Error(status));
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = width;
    frame->height = height;
    // The frame borrows the caller's pixels and does not free them, so rgba must stay valid during
    // the call. The cast is needed because data is not const; the encoder only reads it.
    frame->data[0] = const_cast<std::uint8_t*>(rgba);
    frame->linesize[0] = stride;
    status = avcodec_send_frame(context.get(), frame.get());
    // One picture gives one packet, and that packet is the complete PNG file.
    if (status >= 0) status = avcodec_receive_packet(context.get(), packet.get());
    if (status < 0) return R::Fail(path + ": PNG: " + av::Error(status));
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return R::Fail(temporary + ": cannot write");
    const bool written = std::fwrite(packet->data, 1, static_cast<std::size_t>(packet->size),
                                     file) == static_cast<std::size_t>(packet->size);
    // Closed whether or not the write worked. Buffered bytes may reach the disk only here, so a
    // failed close counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return R::Fail(path + ": cannot write");
    }
    return true;
}

}  // namespace velmora::engine
