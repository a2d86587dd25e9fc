// What recording costs the game's frame at 480 × 800 and 30 frames a second:
// the main thread only copies the pixels into a free buffer; encoding runs on
// the recorder's thread. The frames are offered in real time, so the encoder
// meets the load a player's game gives it, and `dropped` says whether it
// kept up. The baseline is the bare copy of one frame. The second case is a
// recorded frame as the game takes it: the drawn screen read back from the
// off-screen GL context straight into a buffer of the recorder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/services/local_video_recorder.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;

std::vector<std::uint8_t> TestFrame() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 11));
    return pixels;
}

void BM_FrameCopyBaseline(benchmark::State& state) {
    const auto source = TestFrame();
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_FrameCopyBaseline)->Unit(benchmark::kMicrosecond);

// Frames offered at 30 a second of real time; only `take` (a frame that
// the recorder wants) is timed. `beforeEach` runs untimed before each frame.
template <class BeforeEach, class Take>
void RecordAt30(benchmark::State& state, const char* name, BeforeEach beforeEach, Take take) {
    using Clock = std::chrono::steady_clock;
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string(name) + "-" + std::to_string(::getpid()));
    velmora::engine::LocalRecorderSettings settings;
    settings.folder = folder.string();
    int dropped = 0;
    int accepted = 0;
    {
        velmora::engine::LocalVideoRecorder recorder(settings);
        recorder.StartRecording(kWidth, kHeight);
        const auto start = Clock::now();
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 33'333));
            const double now = frame / 30.0;
            beforeEach();
            const auto before = Clock::now();
            if (recorder.WantsFrame(now)) take(recorder, now);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - before).count());
        }
        recorder.StopRecording();
        recorder.WaitUntilWritten();
        dropped = recorder.DroppedFrames();
        accepted = recorder.AcceptedFrames();
        state.SetLabel(velmora::engine::VideoEncoder::ChosenCodecName());
    }
    state.counters["accepted"] = accepted;
    state.counters["dropped"] = dropped;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_RecordingFrameCost480x800At30(benchmark::State& state) {
    const auto pixels = TestFrame();
    RecordAt30(
        state, "velmora-record-bench", [] {},
        [&](velmora::engine::LocalVideoRecorder& recorder, double now) {
            recorder.SubmitFrame(pixels.data(), kWidth, kHeight, kWidth * 4, now);
        });
}
BENCHMARK(BM_RecordingFrameCost480x800At30)
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMicrosecond);

void BM_RecordedScreenFrame480x800At30(benchmark::State& state) {
    using velmora::engine::Renderer;
    if (!Renderer::InitOffscreen(kWidth, kHeight)) {
        state.SkipWithError(Renderer::LastError().c_str());
        return;
    }
    RecordAt30(
        state, "velmora-record-screen-bench",
        [] {
            Renderer::RenderFrame();  // the game's own frame, not counted
            benchmark::DoNotOptimize(Renderer::ReadPixels(nullptr, {0, 0, 1, 1}));
        },
        [](velmora::engine::LocalVideoRecorder& recorder, double now) {
            if (velmora::engine::PixelImage* frame = recorder.AcquireFrame(now)) {
                Renderer::ReadPixels(nullptr, {0, 0, kWidth, kHeight}, *frame);
                recorder.SubmitAcquired();
            }
        });
    Renderer::InitNull();
}
BENCHMARK(BM_RecordedScreenFrame480x800At30)
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
