#pragma once
// Faces tried for a character that none of a label's own fonts has: what
// players write (their names on boards and on rivals) may be in any script,
// whatever language the game is in.
//
// A fallback is registered by file and face with the character ranges it is
// for, and is loaded the first time a character in one of its ranges is
// missing, through the platform's loader: natively the file is on disk and
// comes in at once; in the browser it is downloaded, and until it arrives
// the character draws as the label's missing glyph. When one comes in, the
// glyph atlas starts over, so every text is laid out again with it. A
// fallback that cannot be had is not asked for again.
//
// Main thread only, like all text layout. A miss on a loaded or failed
// fallback allocates nothing.
#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {

class Font;

class FontFallbacks {
  public:
    struct Range {
        char32_t first;
        char32_t last;  // inclusive
    };
    // Tells the fallbacks where the asked-for file now is, or why it could
    // not be had (then `path` is ignored). Call it on the main thread.
    using Arrived = std::function<void(const std::string& path, const std::string& error)>;
    using Loader = std::function<void(const std::string& path, Arrived arrived)>;

    // Tried in the order added.
    static void Add(const std::string& path, int faceIndex, std::vector<Range> ranges);
    // Drops every fallback (a language change registers its own; tests).
    static void Clear();
    // The default loader hands back the path as it is.
    static void SetLoader(Loader loader);

    // A loaded fallback that has `c`, or null; asks for every fallback not
    // yet asked for whose ranges hold `c`.
    static Font* Find(char32_t c);
    // Fallbacks asked for and not yet in or failed.
    static int Pending();
};

}  // namespace velmora::engine
