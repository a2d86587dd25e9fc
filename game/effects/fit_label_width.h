#pragma once
// A caption that keeps to its rectangle's width in every language: while
// the text's widest line is wider than the rectangle, the font shrinks, to
// no less than `minScale` of the size the label was authored with (a longer
// text then wraps as before). It measures only when the text, the fonts or
// the width changed, and keeps its copies of them between.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/label.h"

namespace velmora::game {

class FitLabelWidth : public engine::Component {
  public:
    float minScale = 0.5f;

    void Start() override;
    void Update() override;

  private:
    engine::Label* label_ = nullptr;
    float authoredSize_ = 0;
    std::string fittedText_;
    std::vector<engine::FontPtr> fittedFonts_;
    float fittedWidth_ = -1;
};

}  // namespace velmora::game
