/*
 * Downloads one board with a form post and parses it into a reply owned by the caller. Address and
 * Form pick the link and fields for the board, and GetBoard sends, waits and fills the reply,
 * which must outlive the routine.
 */
#include "game/online/board_request.h"

#include "game/online/score_upload.h"
#include "game/state/modules.h"

namespace velmora::game {

std::string BoardRequest::Address(BoardKind board) {
    switch (board) {
        case BoardKind::world:
            return Modules::linkGet;
        case BoardKind::country:
            return Modules::linkGetCountry;
        case BoardKind::multiplayer:
            return Modules::linkGetDataMultiplayer;
    }
    return Modules::linkGet;
}

engine::FormFields BoardRequest::Form(BoardKind board) {
    engine::FormFields fields = {{"table", "useVelmora"}, {"limit", "30"}};
    if (board == BoardKind::country) fields.emplace_back("country", ScoreUpload::CountryCode());
    return fields;
}

engine::Routine BoardRequest::GetBoard(BoardKind board, bool requireIntegerScore,
                                       BoardDownload& out) {
    // Clears a reply that is being reused, so its old done flag and rows are not taken for the new
    // answer.
    out = BoardDownload{};
    std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Shared().Post(Address(board), Form(board));
    float runTime = 0;
    while (!request->IsDone() && runTime < Modules::maxTime) {
        runTime += Modules::requestTime;
        co_await engine::WaitForSeconds(Modules::requestTime);
    }
    // Error and text are read only after this wait, so both come from a finished request.
    co_await engine::WaitDone(request);
    out.failed = !request->Error().empty();
    if (!out.failed) out.rows = BoardReply::Parse(request->Text(), requireIntegerScore);
    // Set last, so an owner that sees it finds failed and rows already filled in.
    out.done = true;
}

}  // namespace velmora::game
