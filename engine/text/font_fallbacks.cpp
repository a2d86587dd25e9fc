/*
 * Finds a substitute font for a character, loading each fallback file only when a character in its
 * ranges is first looked up. Find asks for the file through the installed loader, or reads it
 * directly when there is none, and Arrive takes the answer, opens the font and restarts the glyph
 * atlas. All of this works on one shared registry without locks, so calls and loader answers
 * belong on one thread.
 */
#include "engine/text/font_fallbacks.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace velmora::engine {
namespace {

// Moves from waiting to asked, then to loaded or failed; a failed fallback is not asked for again.
enum class State { waiting, asked, loaded, failed };

struct Fallback {
    std::string path;
    int faceIndex = 0;
    std::vector<FontFallbacks::Range> ranges;
    State state = State::waiting;
    std::shared_ptr<Font> font;

    // Both ends of a range are included, and a fallback without ranges covers nothing.
    bool Covers(char32_t c) const {
        for (const auto& r : ranges)
            if (c >= r.first && c <= r.last) return true;
        return false;
    }
};

struct Registry {
    // Fallbacks are shared with the loader's callback, so one that is
    // cleared while its file is on its way is simply forgotten.
    std::vector<std::shared_ptr<Fallback>> fallbacks;
    FontFallbacks::Loader loader;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void Arrive(const std::weak_ptr<Fallback>& weak, const std::string& path,
            const std::string& error) {
    const std::shared_ptr<Fallback> fallback = weak.lock();
    // Ignores an answer for a cleared fallback and a second answer for the same one.
    if (!fallback || fallback->state != State::asked) return;
    std::string problem = error;
    if (problem.empty()) {
        fallback->font = Font::Load(path, fallback->faceIndex, &problem);
        if (!fallback->font && problem.empty()) problem = "cannot load font '" + path + "'";
    }
    if (!fallback->font) {
        fallback->state = State::failed;
        log::Warn("fallback font '{}' is not available: {}", fallback->path, problem);
        return;
    }
    fallback->state = State::loaded;
    // Texts laid out while it was missing are laid out again with it.
    GlyphAtlas::Shared().Restart();
}

void Ask(const std::shared_ptr<Fallback>& fallback) {
    // Set before the loader is called, because it may answer at once and Arrive accepts only a
    // fallback in this state.
    fallback->state = State::asked;
    const std::weak_ptr<Fallback> weak = fallback;
    const FontFallbacks::Arrived arrived =
        [weak](const std::string& path, const std::string& error) { Arrive(weak, path, error); };
    if (const auto& loader = TheRegistry().loader)
        loader(fallback->path, arrived);
    else
        arrived(fallback->path, "");
}

}  // namespace

// Nothing is loaded yet. The order of adding is the order of preference in Find.
void FontFallbacks::Add(const std::string& path, int faceIndex, std::vector<Range> ranges) {
    auto fallback = std::make_shared<Fallback>();
    fallback->path = path;
    fallback->faceIndex = faceIndex;
    fallback->ranges = std::move(ranges);
    TheRegistry().fallbacks.push_back(std::move(fallback));
}

void FontFallbacks::Clear() { TheRegistry().fallbacks.clear(); }

void FontFallbacks::SetLoader(Loader loader) { TheRegistry().loader = std::move(loader); }

// Returns null when no loaded fallback has the character. One still on its way is passed over, so
// a later one may serve until it arrives. The pointer is not an owning one: the registry's entry
// holds the font.
Font* FontFallbacks::Find(char32_t c) {
    Font* found = nullptr;
    // Indexed: a loader that answers at once may add to nothing, but a copy
    // of the list would allocate on every miss.
    auto& fallbacks = TheRegistry().fallbacks;
    for (size_t i = 0; i < fallbacks.size() && !found; ++i) {
        // A copy of the pointer, so the fallback survives this step even if the loader clears the
        // list.
        const std::shared_ptr<Fallback> fallback = fallbacks[i];
        if (!fallback->Covers(c)) continue;
        // A loader that answers at once changes the state here, so the next test can already use
        // the font.
        if (fallback->state == State::waiting) Ask(fallback);
        if (fallback->state == State::loaded && fallback->font->HasGlyph(c))
            found = fallback->font.get();
    }
    return found;
}

// Counts only files asked for and not yet answered; fallbacks nobody has needed are left out.
int FontFallbacks::Pending() {
    int pending = 0;
    for (const auto& fallback : TheRegistry().fallbacks)
        pending += fallback->state == State::asked ? 1 : 0;
    return pending;
}

}  // namespace velmora::engine
