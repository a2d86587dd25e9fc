#pragma once
// One-line captions in eleven languages: a long translation takes a smaller
// font rather than a second line its box has no room for.
namespace velmora::engine {
class Label;
}

namespace velmora::game {

// Sets the label to one line at fontSize, then shrinks the font (down to 8)
// until the text fits the label's width. Null-safe.
void FitWidth(engine::Label* label, float fontSize);

}  // namespace velmora::game
