#pragma once
// The board downloads: world, country and multiplayer boards, 30 rows each.
// The routine fills a reply that belongs to its owner; the owner reads it
// once `done` is set (a failed request reads as an empty board).
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/platform/web_client.h"
#include "game/online/board_reply.h"

namespace velmora::game {

enum class BoardKind { world, country, multiplayer };

struct BoardDownload {
    bool done = false;
    bool failed = false;  // transport or HTTP error
    std::vector<BoardEntry> rows;
};

class BoardRequest {
  public:
    static std::string Address(BoardKind board);
    // The country board reads the saved country afresh every time.
    static engine::FormFields Form(BoardKind board);
    // requireIntegerScore: the rival loader skips rows it cannot race against.
    static engine::Routine GetBoard(BoardKind board, bool requireIntegerScore, BoardDownload& out);
};

}  // namespace velmora::game
