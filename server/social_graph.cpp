/*
 * Answers the social graph's HTTP requests: log-in, profile, pictures, scores, friends and app
 * requests. Handle parses the path and form, serves log-in and public pictures without a token,
 * and otherwise turns the bearer token into a user for Authorised to route. Reads are answered at
 * once from the GraphStore. Changes go through Write to the UploadBatcher, and their success reply
 * is built only after the commit. What the SQL step finds out reaches that reply through a shared
 * object that both callbacks hold.
 */
#include "server/social_graph.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "protocol/text_checks.h"
#include "server/pictures.h"
#include "server/store/graph_writes.h"

namespace velmora::server {

using nlohmann::json;
using protocol::FormFields;

namespace {

// Counted in UTF-8 bytes, so a name in two-byte letters can have 16 of them.
constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMaxRecipients = 100;
constexpr std::int64_t kMaxScore = 1'000'000'000;

// Wall-clock time, because token expiry is handed to the store and must mean the same after a
// restart, when a steady clock may count from another origin.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each byte becomes two digits, high half first: 0xA7 gives "a7", and 32 bytes give 64 characters.
// An empty result means the random generator failed, so callers have to check for it.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char b : buffer) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

// Numeric ids, as players see on real networks: 15 random digits.
std::string RandomId() {
    unsigned char buffer[8];
    if (RAND_bytes(buffer, sizeof buffer) != 1) return {};
    std::uint64_t v = 0;
    for (const unsigned char b : buffer) v = (v << 8) | b;
    // The remainder lies between 0 and 899,999,999,999,999, so the sum runs from
    // 100,000,000,000,000 to 999,999,999,999,999: exactly 15 digits, with no leading zero.
    return std::to_string(100'000'000'000'000ULL + v % 900'000'000'000'000ULL);
}

HttpResponse Json(http::status status, const json& body) {
    return MakeResponse(status, body.dump(), "application/json");
}

HttpResponse GraphError(http::status status, const std::string& message, int code) {
    return Json(status,
                {{"error", {{"message", message}, {"type", "GraphException"}, {"code", code}}}});
}

// The control check can go byte by byte because every byte of a multi-byte UTF-8 character is 0x80
// or above. The cast matters where char is signed: 0xC3 would be negative there and count as a
// control. Outer spaces are refused, so "Ann" and "Ann " cannot be two names.
bool IsValidDisplayName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || !protocol::IsValidUtf8(name)) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return name.front() != ' ' && name.back() != ' ';
}

// The length test bounds the work before the number is parsed. A word such as "me" is not an id,
// which Handle relies on when it picks out public pictures.
bool IsUserId(std::string_view id) {
    return !id.empty() && id.size() <= 20 && protocol::ParseDecimal(id, INT64_MAX);
}

// Without a space find returns npos and substr gives the whole name; "Ann Lee" gives "Ann".
std::string FirstName(const std::string& name) { return name.substr(0, name.find(' ')); }

json ScoreEntry(const GraphUser& user) {
    return {{"score", user.score}, {"user", {{"name", user.name}, {"id", user.id}}}};
}

// Empty parts are skipped, so "//me/scores/" gives "me" and "scores". The parts are views into
// path and must not outlive it.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        if (path[start] == '/') {
            ++start;
            continue;
        }
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end;
    }
    return parts;
}

}  // namespace

// SHA-256 as 64 lowercase hex digits. Log-in hands these hashes to the store and Handle looks
// tokens up by them, so another digest or spelling would make every token already stored unknown.
std::string SocialGraph::HashToken(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

SocialGraph::SocialGraph(GraphStore& store, UploadBatcher& writer, const ServerConfig& config)
    : store_(store),
      writer_(writer),
      tokenSeconds_(config.tokenSeconds),
      logins_(config.limits.graphLoginsPerSecond, config.limits.graphLoginBurst, 100'000),
      pictures_(config.limits.pictureCacheBytes) {}

void SocialGraph::Handle(const HttpRequest& request, std::string_view path, const FormFields& query,
                         const std::string& client, Reply reply) {
    const auto parts = Segments(path);
    FormFields form;
    if (request.method() == http::verb::post) {
        // Each POST body is parsed before the token is looked at, so a malformed form gets 400
        // even from a client that is not logged in.
        auto parsed = FormFields::Parse(request.body());
        if (!parsed) return reply(GraphError(http::status::bad_request, parsed.error(), 100));
        form = std::move(parsed).value();
    }
    // Has to come before the token check, as this is where a client gets its token.
    if (parts.size() == 1 && parts[0] == "login" && request.method() == http::verb::post) {
        return Login(form, client, std::move(reply));
    }
    // Pictures are public: boards fetch them with plain GETs.
    if (parts.size() == 2 && parts[1] == "picture" && IsUserId(parts[0])) {
        return reply(Picture(std::string(parts[0])));
    }
    const auto authorization = request[http::field::authorization];
    constexpr std::string_view kBearer = "Bearer ";
    // The prefix is seven bytes and at least one more must follow, so "Bearer " alone is refused
    // here. The comparison is case-sensitive.
    if (authorization.size() <= kBearer.size() ||
        std::string_view(authorization.data(), kBearer.size()) != kBearer) {
        return reply(GraphError(http::status::unauthorized, "a bearer token is required", 190));
    }
    const std::string_view token(authorization.data() + kBearer.size(),
                                 authorization.size() - kBearer.size());
    // Two levels of failure: an error in the outer result means the store failed and gives 500,
    // while an empty value inside means no valid token and gives 401.
    auto me = store_.UserByToken(HashToken(token), NowSeconds());
    if (!me) return reply(GraphError(http::status::internal_server_error, "storage", 2));
    if (!me.value()) {
        return reply(GraphError(http::status::unauthorized, "invalid or expired token", 190));
    }
    Authorised(request, *me.value(), path, query, form, std::move(reply));
}

HttpResponse SocialGraph::Picture(const std::string& userId) {
    // Only users that exist are kept, so a kept picture needs no lookup.
    auto png = pictures_.Find(userId);
    if (!png) {
        auto user = store_.UserById(userId);
        if (!user) return GraphError(http::status::internal_server_error, "storage", 2);
        if (!user.value()) return GraphError(http::status::not_found, "no such user", 803);
        // Drawn only after the user was found, so requests for made-up ids cannot push real
        // pictures out of the cache. The shared pointer keeps the bytes alive for this reply
        // whatever the cache does meanwhile.
        png = std::make_shared<const std::string>(AvatarPng(userId));
        pictures_.Put(userId, png);
    }
    return MakeResponse(http::status::ok, *png, "image/png");
}

// The reply is shared because two paths may need it: the batcher's callback and the "busy" answer
// when nothing was queued. This relies on SubmitWrite not calling back after it returned false, or
// the request would be answered twice. made runs only after a commit, so it may read what the
// write filled in.
void SocialGraph::Write(SqlWrite write, Reply reply, std::function<HttpResponse()> made) {
    auto shared = std::make_shared<Reply>(std::move(reply));
    const bool queued =
        writer_.SubmitWrite(std::move(write), [shared, made = std::move(made)](bool committed) {
            (*shared)(committed ? made()
                                : GraphError(http::status::internal_server_error, "storage", 2));
        });
    if (!queued) (*shared)(GraphError(http::status::service_unavailable, "busy", 2));
}

void SocialGraph::Login(const FormFields& form, const std::string& client, Reply reply) {
    const auto name = form.Get("name");
    if (!name || !IsValidDisplayName(*name)) {
        return reply(
            GraphError(http::status::bad_request, "name: 1-32 characters, no controls", 100));
    }
    // Checked after the name, so a malformed request uses up none of the client's log-in
    // allowance.
    if (!logins_.Allow(client)) {
        return reply(GraphError(http::status::too_many_requests, "too many log-ins", 4));
    }
    // All three are drawn before the write is queued, because only the write finds out whether a
    // secret is to be issued. A secret that was not issued is never sent.
    const std::string id = RandomId();
    const std::string token = RandomHex(32);
    const std::string secret = RandomHex(32);
    if (id.empty() || token.empty() || secret.empty()) {
        return reply(GraphError(http::status::internal_server_error, "no randomness", 2));
    }
    graph_writes::LogInRequest request;
    request.name = std::string(*name);
    // An empty secret field counts as none presented.
    if (const auto presented = form.Get("secret"); presented && !presented->empty()) {
        request.presentedSecretHash = HashToken(*presented);
    }
    request.newId = id;
    request.newSecretHash = HashToken(secret);
    request.tokenHash = HashToken(token);
    request.now = NowSeconds();
    // With the default of 30 days this adds 2,592,000 seconds.
    request.expiresAt = request.now + tokenSeconds_;
    auto result = std::make_shared<graph_writes::LogInResult>();
    // result is filled by the write and read by the reply callback; sharing it keeps it alive
    // after Login has returned.
    Write([request = std::move(request),
           result](SqlExecutor& sql) { return graph_writes::LogIn(sql, request, *result); },
          std::move(reply),
          [result, token, secret, seconds = tokenSeconds_] {
              using graph_writes::LogInOutcome;
              // A refusal is an outcome and not a storage error: the write still has to commit for
              // the client to see this 401, as a failed one is answered with 500.
              if (result->outcome == LogInOutcome::refused) {
                  return GraphError(http::status::unauthorized,
                                    "this name is taken: log in with its secret", 190);
              }
              json body = {{"access_token", token},
                           {"token_type", "bearer"},
                           {"expires_in", seconds},
                           {"id", result->user.id},
                           {"name", result->user.name}};
              // Shown once: the client keeps it, the server only its hash.
              if (result->outcome == LogInOutcome::secretIssued) body["secret"] = secret;
              return Json(http::status::ok, body);
          });
}

// me belongs to Handle and is gone once it returns, while a queued write may run later. Whatever a
// write needs from it is therefore copied into the callback, as the score route does with id.
void SocialGraph::Authorised(const HttpRequest& request, const GraphUser& me, std::string_view path,
                             const FormFields& query, const FormFields& form, Reply reply) {
    const auto parts = Segments(path);
    const bool get = request.method() == http::verb::get;
    const bool post = request.method() == http::verb::post;
    auto subject = [&](std::string_view part) { return part == "me" ? me.id : std::string(part); };
    if (parts.size() == 1 && parts[0] == "me" && get) {
        return reply(Json(http::status::ok,
                          {{"id", me.id}, {"first_name", FirstName(me.name)}, {"name", me.name}}));
    }
    if (parts.size() == 2 && parts[0] == "me" && parts[1] == "picture" && get) {
        return reply(Picture(me.id));
    }
    if (parts.size() == 2 && parts[1] == "scores") {
        if (parts[0] == "app" && get) return reply(AppScores(me, query));
        if (parts[0] == "me" && post) {
            const auto text = form.Get("score");
            // A missing score and one that does not parse both become nullopt and share the 400
            // below.
            const auto score = text ? protocol::ParseDecimal(*text, kMaxScore) : std::nullopt;
            if (!score) {
                return reply(GraphError(http::status::bad_request, "score: 0-1000000000", 100));
            }
            return Write([id = me.id, score = *score](
                             SqlExecutor& sql) { return graph_writes::SetScore(sql, id, score); },
                         std::move(reply),
                         [] {
                             return Json(http::status::ok, {{"success", true}});
                         });
        }
        if (get && (parts[0] == "me" || IsUserId(parts[0]))) {
            return reply(Scores(me, subject(parts[0])));
        }
    }
    if (parts.size() == 2 && parts[0] == "me" && parts[1] == "apprequests") {
        if (post) return SendRequests(me, form, std::move(reply));
        if (get) return reply(ListRequests(me));
    }
    if (parts.size() == 3 && parts[0] == "apprequests" && parts[2] == "accept" && post) {
        return AcceptRequest(me, std::string(parts[1]), std::move(reply));
    }
    if (parts.size() == 2 && parts[0] == "me" && parts[1] == "friends" && get) {
        return reply(ListFriends(me));
    }
    // A known path with the wrong method ends here too: POST on me/friends gets 404, not 405.
    reply(GraphError(http::status::not_found, "unknown graph path", 803));
}

// One's own scores skip the friendship lookup; for anyone else the check comes before the user is
// read, so a stranger's score is never loaded.
HttpResponse SocialGraph::Scores(const GraphUser& me, const std::string& ofUser) {
    if (ofUser != me.id) {
        auto friends = store_.AreFriends(me.id, ofUser);
        if (!friends) return GraphError(http::status::internal_server_error, "storage", 2);
        if (!friends.value()) {
            return GraphError(http::status::forbidden, "only your own or a friend's scores", 200);
        }
    }
    auto user = store_.UserById(ofUser);
    if (!user) return GraphError(http::status::internal_server_error, "storage", 2);
    // Created as an array so that an empty list is written as []; a default json value would come
    // out as null. A negative score counts as no score and leaves the list empty.
    json data = json::array();
    if (user.value() && user.value()->score >= 0) data.push_back(ScoreEntry(*user.value()));
    return Json(http::status::ok, {{"data", data}});
}

HttpResponse SocialGraph::AppScores(const GraphUser& me, const FormFields& query) {
    // "fields=score,user.limit(N)": N rows at most, 30 unless asked, never above 100.
    int limit = 30;
    if (const auto fields = query.Get("fields")) {
        const std::size_t open = fields->find("limit(");
        // If "limit(" is absent, open is npos and this search finds nothing either, so the default
        // stays.
        const std::size_t close = fields->find(')', open);
        if (open != std::string_view::npos && close != std::string_view::npos) {
            // In "score,user.limit(50)" open is 11 and close is 19, so the two characters from 17
            // on are taken: "50". limit(0) fails the test below and leaves 30.
            const auto n = protocol::ParseDecimal(fields->substr(open + 6, close - open - 6), 100);
            if (n && *n > 0) limit = static_cast<int>(*n);
        }
    }
    auto users = store_.FriendScores(me.id, limit);
    if (!users) return GraphError(http::status::internal_server_error, "storage", 2);
    json data = json::array();
    for (const GraphUser& user : users.value()) data.push_back(ScoreEntry(user));
    return Json(http::status::ok, {{"data", data}});
}

// The whole recipient list is checked before anything is queued, so one bad id refuses the request
// and no one receives it.
void SocialGraph::SendRequests(const GraphUser& me, const FormFields& form, Reply reply) {
    const auto to = form.Get("to");
    if (!to || to->empty())
        return reply(GraphError(http::status::bad_request, "to: user ids", 100));
    const std::string message(form.Get("message").value_or(""));
    if (message.size() > 512 || !protocol::IsValidUtf8(message)) {
        return reply(GraphError(http::status::bad_request, "message too long", 100));
    }
    std::vector<std::string> recipients;
    std::size_t start = 0;
    // The <= lets a trailing comma count: for "12," the second round starts at 3, the size, and
    // yields an empty id, which is refused. After the last id start is size + 1 and the loop ends.
    while (start <= to->size()) {
        std::size_t end = to->find(',', start);
        if (end == std::string_view::npos) end = to->size();
        const std::string id(to->substr(start, end - start));
        start = end + 1;
        if (!IsUserId(id) || id == me.id) {
            return reply(GraphError(http::status::bad_request, "bad recipient", 100));
        }
        auto user = store_.UserById(id);
        if (!user) return reply(GraphError(http::status::internal_server_error, "storage", 2));
        if (!user.value()) return reply(GraphError(http::status::bad_request, "no such user", 100));
        recipients.push_back(id);
        // Tested on every round, so the 101st valid id ends the loop and a long list cannot cause
        // unlimited store lookups.
        if (recipients.size() > kMaxRecipients) {
            return reply(GraphError(http::status::bad_request, "at most 100 recipients", 100));
        }
    }
    const std::string requestId = RandomId();
    std::vector<AppRequest> requests;
    std::string joined;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        // One random id serves the whole call and the index tells the rows apart: "X_0", "X_1" and
        // so on. An id given twice in the list therefore makes two distinct requests. The client
        // gets the part without the suffix, while ListRequests shows the full ids.
        requests.push_back({requestId + "_" + std::to_string(i), me.id, recipients[i], message});
        joined += (i ? "," : "") + recipients[i];
    }
    Write(
        [requests = std::move(requests)](SqlExecutor& sql) -> Status {
            for (const AppRequest& request : requests) {
                // Stops at the first request that cannot be added and passes its status to the
                // batcher.
                if (Status added = graph_writes::AddAppRequest(sql, request); !added) return added;
            }
            return Ok();
        },
        std::move(reply),
        [requestId, joined] {
            return Json(http::status::ok, {{"request", requestId}, {"to", joined}});
        });
}

HttpResponse SocialGraph::ListRequests(const GraphUser& me) {
    auto requests = store_.IncomingRequests(me.id);
    if (!requests) return GraphError(http::status::internal_server_error, "storage", 2);
    json data = json::array();
    for (const AppRequest& r : requests.value()) {
        auto from = store_.UserById(r.fromUser);
        // A sender that is missing or cannot be read gets an empty name, so one failed lookup does
        // not lose the rest of the list.
        const std::string name = from && from.value() ? from.value()->name : "";
        data.push_back(
            {{"id", r.id}, {"from", {{"id", r.fromUser}, {"name", name}}}, {"message", r.message}});
    }
    return Json(http::status::ok, {{"data", data}});
}

void SocialGraph::AcceptRequest(const GraphUser& me, const std::string& requestId, Reply reply) {
    // Ids made by SendRequests have at most 18 characters: 15 digits, an underscore and an index
    // up to 99.
    if (requestId.size() > 64) {
        return reply(GraphError(http::status::bad_request, "bad request id", 100));
    }
    auto found = std::make_shared<bool>(false);
    Write([requestId, id = me.id, found](
              SqlExecutor& sql) { return graph_writes::AcceptRequest(sql, requestId, id, *found); },
          std::move(reply),
          [found] {
              // Finding no request is not a storage failure: the write commits, and only the
              // shared flag separates 404 from success.
              if (!*found) return GraphError(http::status::not_found, "no such request", 803);
              return Json(http::status::ok, {{"success", true}});
          });
}

// Gives only ids and names; friends' scores come from Scores and AppScores.
HttpResponse SocialGraph::ListFriends(const GraphUser& me) {
    auto friends = store_.Friends(me.id);
    if (!friends) return GraphError(http::status::internal_server_error, "storage", 2);
    json data = json::array();
    for (const GraphUser& f : friends.value()) data.push_back({{"id", f.id}, {"name", f.name}});
    return Json(http::status::ok, {{"data", data}});
}

}  // namespace velmora::server
