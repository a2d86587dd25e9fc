// A page that posts a score to the server's score script through the
// engine's web client in the browser (fetch), then reads the world board
// back, for the web smoke test. Reports each step to the console as one
// line, "velmora-score EVENT DETAILS".
//
//   Module.arguments = [BASE_URL, PLAYER_ID, NAME, SCORE]
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "engine/platform/web_client.h"
#include "protocol/score_scripts.h"

namespace {

using velmora::engine::WebClient;
using velmora::engine::WebRequest;

void Report(const std::string& line) { std::cout << "velmora-score " << line << std::endl; }

struct Check {
    std::string base;
    std::shared_ptr<WebRequest> post;
    std::shared_ptr<WebRequest> board;
    bool done = false;
};

void Frame(void* arg) {
    auto& check = *static_cast<Check*>(arg);
    WebClient::Shared().Pump();
    if (check.done) return;
    if (check.post && check.post->IsDone()) {
        Report("posted " + std::to_string(check.post->StatusCode()) + " " + check.post->Text() +
               (check.post->Error().empty() ? "" : " error " + check.post->Error()));
        check.board = WebClient::Shared().Post(check.base + velmora::protocol::kWorldBoardScript,
                                               {{"table", "useVelmora"}, {"limit", "30"}});
        check.post.reset();
    }
    if (check.board && check.board->IsDone()) {
        Report("board " + std::to_string(check.board->StatusCode()) + " " + check.board->Text());
        check.done = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        Report("failed usage: BASE_URL PLAYER_ID NAME SCORE");
        return 2;
    }
    static Check check;
    check.base = argv[1];
    // The fields and order of the game's own upload (game/online/score_upload.cpp).
    check.post = WebClient::Shared().Post(check.base + velmora::protocol::kPostScoreScript,
                                          {{"table", "useVelmora"},
                                           {"idUser", argv[2]},
                                           {"name", argv[3]},
                                           {"avatar", "Null"},
                                           {"score", argv[4]},
                                           {"country", "Null"},
                                           {"win", "0"},
                                           {"lose", "0"},
                                           {"fail", "0"}});
    emscripten_set_main_loop_arg(&Frame, &check, 0, 1);
    return 0;
}
