#pragma once
// Board rows are authored to read from the left: rank, picture, name, and the
// score at the far end. A player of a right-to-left language reads them from
// the right, so a row is mirrored for that language: every child swaps sides
// and left-aligned texts align right.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::game::row_direction {

// Arabic is the one right-to-left language of the text table ("SA").
bool RightToLeft(int languageIndex);
// Mirrors the children of row (their anchors, pivots, offsets and text
// alignments); twice gives the authored row back.
void Mirror(engine::SceneObject& row);
// Lays out a row as authored for the current language: mirrors it when the
// language reads right to left and the row is not mirrored yet (and back).
void LayOut(engine::SceneObject& row, bool& mirrored);

}  // namespace velmora::game::row_direction
