#pragma once
// Rows are authored to read from the left: a board's rank, picture, name and
// score; a shop's picture, name, progress and price. A player of a
// right-to-left language reads them from the right, so a row is mirrored for
// that language: every child swaps sides, left-aligned texts align right and
// horizontal bars fill from the other end.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::game::row_direction {

// Arabic is the one right-to-left language of the text table ("SA").
bool RightToLeft(int languageIndex);
// Mirrors the children of row (their anchors, pivots, offsets, text
// alignments and horizontal fills); twice gives the authored row back.
void Mirror(engine::SceneObject& row);
// Lays out a row as authored for the current language: mirrors it when the
// language reads right to left and the row is not mirrored yet (and back).
void LayOut(engine::SceneObject& row, bool& mirrored);

}  // namespace velmora::game::row_direction
