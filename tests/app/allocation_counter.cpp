/*
 * Replaces the global operator new and delete so that a test can count its thread's allocations
 * and see where they came from. The new operators go through one of three allocate helpers, which
 * call Record before taking memory from malloc or aligned_alloc. Record counts per thread but
 * keeps its stacks in one shared array, so one thread at a time may count. Call Sources after
 * Stop, because the text it builds allocates too.
 */
#include "tests/app/allocation_counter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// The sanitizer runtime symbolises when it is linked in; plain builds fall
// back to raw addresses.
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* fmt, char* out, std::size_t size)
    __attribute__((weak));

namespace velmora::testing {
namespace {

// Counting goes on past this many allocations; only the stacks stop being kept. A fixed array lets
// Record store them without allocating.
constexpr int kKeptStacks = 256;
constexpr int kStackDepth = 16;
constexpr int kShownSources = 8;
// The counter's own frames and operator new sit on top of every stack.
constexpr int kSkippedFrames = 3;
// Frames that tell two sources apart.
constexpr int kKeyFrames = 6;

struct KeptStack {
    void* frames[kStackDepth];
    int depth = 0;
};

thread_local bool tCounting = false;
// Stops the recursion when taking a backtrace itself allocates.
thread_local bool tInsideCounter = false;
thread_local std::size_t tCount = 0;
// Only the counting thread writes these, and only while counting.
KeptStack gStacks[kKeptStacks];
int gKept = 0;

// Kept out of line, like the allocate helpers, so that Record, the helper and operator new are the
// three frames kSkippedFrames drops.
__attribute__((noinline)) void Record() {
    if (!tCounting || tInsideCounter) return;
    tInsideCounter = true;
    if (gKept < kKeptStacks) {
        gStacks[gKept].depth = backtrace(gStacks[gKept].frames, kStackDepth);
        ++gKept;
    }
    ++tCount;
    tInsideCounter = false;
}

// Asks for one byte when size is 0, because malloc(0) may return null, which would be taken for a
// failure.
__attribute__((noinline)) void* Allocate(std::size_t size) {
    Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Rounds the size up to a multiple of the alignment for aligned_alloc: 100 bytes at alignment 64
// become 128.
__attribute__((noinline)) void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Record();
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void* AllocateOrNull(std::size_t size) noexcept {
    Record();
    return std::malloc(size ? size : 1);
}

}  // namespace

void AllocationCounter::Start() {
    // backtrace loads its unwinder on first use; do that outside the count.
    void* warm[1];
    backtrace(warm, 1);
    gKept = 0;
    tCount = 0;
    // Switched on last, so nothing done in Start is counted.
    tCounting = true;
}

// The count and the stacks stay readable until the next Start.
void AllocationCounter::Stop() { tCounting = false; }

std::size_t AllocationCounter::Count() { return tCount; }

std::string AllocationCounter::Sources() {
    // Stacks grouped by their innermost frames, in order of first sight.
    struct Source {
        int stack;
        int times;
    };
    std::vector<Source> sources;
    // Compares frames 3 to 8, then the depths. Stacks of 12 and 15 frames match when those six
    // agree, as both go deeper; stacks of 8 and 12 do not.
    auto same = [](const KeptStack& a, const KeptStack& b) {
        for (int f = kSkippedFrames; f < kSkippedFrames + kKeyFrames; ++f)
            if (f < a.depth && (f >= b.depth || a.frames[f] != b.frames[f])) return false;
        return a.depth == b.depth ||
               (a.depth > kSkippedFrames + kKeyFrames && b.depth > kSkippedFrames + kKeyFrames);
    };
    for (int s = 0; s < gKept; ++s) {
        auto it = std::find_if(sources.begin(), sources.end(), [&](const Source& known) {
            return same(gStacks[known.stack], gStacks[s]);
        });
        if (it == sources.end())
            sources.push_back({s, 1});
        else
            ++it->times;
    }
    std::string text;
    // Shows the groups seen first, which need not be the largest.
    for (size_t i = 0; i < sources.size() && i < kShownSources; ++i) {
        const KeptStack& stack = gStacks[sources[i].stack];
        // The total is the number of kept stacks: after 300 allocations it reads 256.
        text += std::to_string(sources[i].times) + " of the first " + std::to_string(gKept) +
                " from:\n";
        for (int f = kSkippedFrames; f < stack.depth; ++f) {
            char line[512];
            // The weak symbol has a null address when the sanitizer runtime is not linked in.
            if (__sanitizer_symbolize_pc)
                __sanitizer_symbolize_pc(stack.frames[f], "%f %L", line, sizeof line);
            else
                std::snprintf(line, sizeof line, "%p", stack.frames[f]);
            text += "  ";
            text += line;
            text += "\n";
        }
    }
    return text;
}

}  // namespace velmora::testing

using velmora::testing::Allocate;
using velmora::testing::AllocateAligned;
using velmora::testing::AllocateOrNull;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// One free serves the plain, array and aligned forms, since memory from malloc and from
// aligned_alloc is both released with it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
