/*
 * Answers each HTTP request by its path. Handle parses the query, tries the graph, video, web
 * build, icon, redirect and geocode addresses in turn, and ends with the table of score scripts.
 * Board and goal scripts reply at once, while a posted score goes to uploads_ and is answered from
 * its callback. For uploads with an id, recent_ stands in between, so that copies wait for the
 * first one's commit. Every path either calls the reply or hands it on.
 */
#include "server/request_router.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "protocol/board_row.h"
#include "protocol/score_scripts.h"
#include "protocol/text_checks.h"
#include "server/pictures.h"
#include "server/reverse_geocoder.h"

namespace velmora::server {

using protocol::FormFields;

// The length is counted from the body given here, so a caller that changes the body afterwards
// must call prepare_payload again, as PlayFiles::Handle does. 11 is Beast's number for HTTP/1.1.
HttpResponse MakeResponse(http::status status, std::string body, std::string_view contentType) {
    HttpResponse response{status, 11};
    response.set(http::field::server, "velmora-server");
    response.set(http::field::content_type, std::string(contentType));
    // Replies carry player-written text; never let a client guess them into HTML.
    response.set("X-Content-Type-Options", "nosniff");
    response.body() = std::move(body);
    response.prepare_payload();
    return response;
}

namespace {

HttpResponse Refused(const std::string& why) {
    return TextResponse(http::status::bad_request, "Error: " + why);
}
HttpResponse Done() { return TextResponse(http::status::ok, "Done"); }
HttpResponse StorageError() {
    return TextResponse(http::status::internal_server_error, "Error: storage");
}
HttpResponse Busy() { return TextResponse(http::status::service_unavailable, "Error: busy"); }
// notQueued leaves the switch and becomes a 503: the upload never entered the queue, so it is not
// reported as a storage error.
HttpResponse Answer(RecentUploads::Outcome outcome) {
    switch (outcome) {
        case RecentUploads::Outcome::committed:
            return Done();
        case RecentUploads::Outcome::failed:
            return StorageError();
        case RecentUploads::Outcome::notQueued:
            break;
    }
    return Busy();
}

// The host part of an absolute http(s) address, or "" when it is not one.
std::string_view HostOf(std::string_view url) {
    std::size_t start = 0;
    if (url.rfind("https://", 0) == 0) {
        start = 8;
    } else if (url.rfind("http://", 0) == 0) {
        start = 7;
    } else {
        return {};
    }
    // The host runs to the first "/", "?" or "#", or to the end of the text. A port stays part of
    // it, so "a.b:80" and "a.b" count as different hosts.
    const std::size_t end = url.find_first_of("/?#", start);
    std::string_view authority =
        url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    if (authority.find('@') != std::string_view::npos) return {};  // no user-info tricks
    return authority;
}

}  // namespace

RequestRouter::RequestRouter(const ServerConfig& config, ScoreStore& scores, GraphStore& graph,
                             UploadBatcher& uploads)
    : config_(config),
      scores_(scores),
      uploads_(uploads),
      boards_(4096),
      goals_(scores),
      graph_(graph, uploads, config),
      recent_(std::make_shared<RecentUploads>(config.limits.rememberedUploadIds,
                                              std::chrono::seconds(config.limits.uploadIdSeconds))),
      icon_(GameIconPng()),
      videos_(config.dataDir),
      play_(config.playDir) {}

bool RequestRouter::IsScoreTable(std::string_view table) const {
    // Names must match exactly, case included; an empty list refuses every score upload and board
    // request.
    for (const std::string& allowed : config_.scoreTables) {
        if (allowed == table) return true;
    }
    return false;
}

void RequestRouter::Handle(const HttpRequest& request, const std::string& client, Reply reply) {
    const std::string_view target(request.target().data(), request.target().size());
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view queryText =
        mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    // Parsed before any routing, so a malformed query is refused even on paths that do not read
    // it.
    auto query = FormFields::Parse(queryText);
    if (!query) return reply(Refused("query: " + query.error()));

    // HEAD counts as a GET. Another method on one of the GET-only addresses does not stop there
    // but falls through to the script table.
    const bool get = request.method() == http::verb::get || request.method() == http::verb::head;
    const bool post = request.method() == http::verb::post;

    // substr(6) keeps the second slash: "/graph/x" is passed on as "/x".
    if (path.rfind("/graph/", 0) == 0) {
        return graph_.Handle(request, path.substr(6), *query, client, std::move(reply));
    }
    if (VideoStore::Owns(path)) return reply(videos_.Handle(request, path, *query));
    if (PlayFiles::Owns(path)) return reply(play_.Handle(request, path));
    if (path == "/Others/Icons/IconTramolo.png" && get) {
        return reply(MakeResponse(http::status::ok, icon_, "image/png"));
    }
    if (path == "/Others/ChangeLink.php" && get) return reply(ChangeLink(*query));
    if (path == "/maps/api/geocode/xml" && get) {
        // A missing latlng is passed on as empty text; ReplyXml reports through bad whether the
        // reply is a 400.
        bool bad = false;
        std::string xml =
            ReverseGeocoder::ReplyXml(query->Get("latlng").value_or(std::string_view{}), bad);
        return reply(MakeResponse(bad ? http::status::bad_request : http::status::ok,
                                  std::move(xml), "application/xml; charset=utf-8"));
    }

    // The script's name after the leading "/" (none without one).
    const std::string_view script = path.substr(path.starts_with('/') ? 1 : path.size());
    // A known script called with the wrong method gets a 405, an unknown one the 404 at the end.
    // The method is settled before a body is parsed.
    for (const ScoreRoute& route : kScoreRoutes) {
        if (script != route.path) continue;
        if (!get && !post)
            return reply(TextResponse(http::status::method_not_allowed, "Error: method"));
        if (route.postOnly && !post)
            return reply(TextResponse(http::status::method_not_allowed, "Error: POST"));
        // The scripts read their fields from a POST body, as the game sends
        // them, or from the query of a GET, which is handy by hand.
        if (!post) return (this->*route.handle)(*query, std::move(reply));
        // The form lives only until this function returns, so a handler that replies later must
        // not keep references to it.
        auto form = FormFields::Parse(request.body());
        if (!form) return reply(Refused(form.error()));
        return (this->*route.handle)(*form, std::move(reply));
    }
    reply(TextResponse(http::status::not_found, "Error: not found"));
}

// Each score script's address, straight to its handler.
const RequestRouter::ScoreRoute RequestRouter::kScoreRoutes[] = {
    {protocol::kPostScoreScript, true, &RequestRouter::PostScore},
    {protocol::kWorldBoardScript, false, &RequestRouter::WorldBoard},
    {protocol::kCountryBoardScript, false, &RequestRouter::CountryBoard},
    {protocol::kMultiplayerBoardScript, false, &RequestRouter::MultiplayerBoard},
    {protocol::kMissionScript, false, &RequestRouter::Mission},
    {protocol::kChallengeScript, false, &RequestRouter::Challenge},
};

void RequestRouter::WorldBoard(const FormFields& form, Reply reply) {
    reply(BoardReply(Board::world, form));
}
void RequestRouter::CountryBoard(const FormFields& form, Reply reply) {
    reply(BoardReply(Board::country, form));
}
void RequestRouter::MultiplayerBoard(const FormFields& form, Reply reply) {
    reply(BoardReply(Board::multiplayer, form));
}
void RequestRouter::Mission(const FormFields& form, Reply reply) {
    reply(GoalReply(GoalKind::mission, form));
}
void RequestRouter::Challenge(const FormFields& form, Reply reply) {
    reply(GoalReply(GoalKind::challenge, form));
}

void RequestRouter::PostScore(const FormFields& form, Reply reply) {
    auto upload = protocol::ParseScoreUpload(form);
    if (!upload) return reply(Refused(upload.error()));
    if (!IsScoreTable(upload->table)) return reply(Refused("unknown table"));
    // The commit callback and the branches that answer at once both need the reply, so they share
    // it; only one of them may call it.
    auto shared = std::make_shared<Reply>(std::move(reply));
    // Without an id a repeated upload cannot be told from a new one, so each is submitted.
    if (upload->uploadId.empty()) {
        const bool queued = uploads_.Submit(std::move(upload).value(), [shared](bool committed) {
            (*shared)(committed ? Done() : StorageError());
        });
        if (!queued) (*shared)(Busy());
        return;
    }
    // An upload with an id: a copy already applied is answered as it was,
    // one still being committed is answered when it is.
    const RecentUploads::Key key = RecentUploads::KeyOf(*upload);
    RecentUploads::Waiter waiter = [shared](RecentUploads::Outcome outcome) {
        (*shared)(Answer(outcome));
    };
    switch (recent_->Begin(key, waiter)) {
        case RecentUploads::Claim::committed:
            return (*shared)(Done());
        case RecentUploads::Claim::waiting:
            return;
        case RecentUploads::Claim::refused:
            return (*shared)(Busy());
        case RecentUploads::Claim::fresh:
            break;
    }
    // A fresh claim must be settled on both ways out, or waiting copies would never get an answer.
    // The callback holds its own share of recent_, so the remembered ids stay alive until the
    // commit has ended.
    const bool queued =
        uploads_.Submit(std::move(upload).value(), [shared, key, recent = recent_](bool committed) {
            const auto outcome =
                committed ? RecentUploads::Outcome::committed : RecentUploads::Outcome::failed;
            // Settling comes before the reply: a failed id is already forgotten when the client
            // hears of it, so an immediate retry counts as fresh.
            recent->Settle(key, outcome);
            (*shared)(Answer(outcome));
        });
    if (!queued) {
        // Nothing was applied, so the entry is erased and a retry starts afresh; copies that began
        // waiting in the meantime get the same 503.
        recent_->Settle(key, RecentUploads::Outcome::notQueued);
        (*shared)(Busy());
    }
}

HttpResponse RequestRouter::BoardReply(Board board, const FormFields& form) {
    const auto table = form.Get("table");
    if (!table || !IsScoreTable(*table)) return Refused("unknown table");
    const auto limit = protocol::ParseBoardLimit(form, 30, config_.limits.maxBoardRows);
    if (!limit) return Refused(limit.error());
    std::string country;
    // Only the country board reads this field, and a missing or empty one stands for the literal
    // name "Null". For the other boards country stays empty, so their keys contain "||".
    if (board == Board::country) {
        const auto text = form.Get("country");
        country = text && !text->empty() ? std::string(*text) : "Null";
        if (!protocol::IsValidCountry(country)) return Refused("bad country");
    }
    // Whatever selects the rows goes into the key: board, table, country and row limit. Leaving
    // one out would let two different requests share a reply.
    const std::string key = std::to_string(static_cast<int>(board)) + "|" + std::string(*table) +
                            "|" + country + "|" + std::to_string(limit.value());
    // Taken before the rows are read. If the number moves on during the read, the text is filed
    // under the earlier one; taking it afterwards could give older rows a newer number.
    const std::uint64_t generation = uploads_.Generation();
    auto reply = boards_.Get(key, generation, [&]() -> std::shared_ptr<const std::string> {
        const std::string name(*table);
        auto rows = board == Board::world     ? scores_.WorldBoard(name, limit.value())
                    : board == Board::country ? scores_.CountryBoard(name, country, limit.value())
                                              : scores_.MultiplayerBoard(name, limit.value());
        if (!rows) {
            spdlog::error("board read failed: {}", rows.error());
            return nullptr;
        }
        return std::make_shared<const std::string>(protocol::FormatBoardReply(rows.value()));
    });
    // Null means that the read failed, which the lambda has logged already.
    if (!reply) return TextResponse(http::status::internal_server_error, "Error: storage");
    return TextResponse(http::status::ok, *reply);
}

HttpResponse RequestRouter::GoalReply(GoalKind kind, const FormFields& form) {
    // Each kind of goal has one configured table, so the field is only checked against it; the
    // lookup itself goes by kind and the present time.
    const std::string& expected =
        kind == GoalKind::mission ? config_.missionTable : config_.challengeTable;
    const auto table = form.Get("table");
    if (!table || *table != expected) return Refused("unknown table");
    auto record = goals_.Current(kind, std::chrono::system_clock::now());
    if (!record) {
        spdlog::error("goal read failed: {}", record.error());
        return TextResponse(http::status::internal_server_error, "Error: storage");
    }
    return TextResponse(http::status::ok, record.value());
}

HttpResponse RequestRouter::ChangeLink(const FormFields& query) const {
    // Only ever a redirect to the store's own host: an open redirect would
    // lend the game's address to any page.
    std::string location = config_.storeUrl;
    if (const auto link = query.Get("link")) {
        const std::string_view host = HostOf(*link);
        // Two texts that are not absolute addresses would both give an empty host and compare
        // equal, hence the first test. A link that fails any of the tests is ignored and the
        // store's address stays, so the reply is a 302 either way.
        if (!host.empty() && host == HostOf(config_.storeUrl) &&
            protocol::IsPrintableAscii(*link)) {
            location = std::string(*link);
        }
    }
    HttpResponse response = TextResponse(http::status::found, "");
    response.set(http::field::location, location);
    return response;
}

}  // namespace velmora::server
