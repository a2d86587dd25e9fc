/*
 * Loads an HTTP server and counts what comes back. RunHttpLoad splits the connections over
 * threads, each with its own io_context, and every Connection cycles through send, receive and
 * check until the end time. The asynchronous handlers hold the connection through a shared
 * pointer, so it lives as long as an operation is pending, and a thread's run() returns once none
 * is. Counts go to shared atomics, while latencies are kept per thread and merged after the join.
 * SeedPlayers is separate: it fills the score table with blocking requests.
 */
#include "bench/load/http_load.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "bench/load/reply_reader.h"
#include "protocol/score_scripts.h"

namespace velmora::load {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

std::string UploadBody(std::mt19937& random) {
    // Ids are drawn from a fixed range, so a long run posts repeatedly for the same players.
    const int id = std::uniform_int_distribution<int>(1, 100000)(random);
    const int score = std::uniform_int_distribution<int>(0, 999999)(random);
    return "table=useVelmora&idUser=dev" + std::to_string(id) + "&name=P" + std::to_string(id) +
           "&avatar=Null&score=" + std::to_string(score) + "&country=VN&win=0&lose=0&fail=0";
}

// Shared by all worker threads, hence atomic. Errors are exchanges that failed; bad are complete
// replies with the wrong content.
struct Totals {
    std::atomic<std::uint64_t> good{0}, bad{0}, errors{0};
};

// A keep-alive connection that sends the next request as soon as the last
// reply is in. Requests are written as ready bytes and replies read with
// ReadReply: the client shares the machine with the server it measures, so
// it spends as little as it can per request (Beast's message objects cost it
// a third more than wrk).
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    // Options, totals and latency are kept by reference and must outlive the connection;
    // RunHttpLoad ensures this by joining its threads before returning.
    Connection(asio::io_context& io, const HttpLoadOptions& options, Clock::time_point end,
               Totals& totals, LatencyStats& latency, unsigned seed)
        : socket_(io),
          options_(options),
          end_(end),
          totals_(totals),
          latency_(latency),
          random_(seed),
          received_(kReceiveBytes) {
        const bool upload = options_.scenario == HttpScenario::scoreUpload;
        const bool login = options_.scenario == HttpScenario::graphLogin;
        head_ = "POST " + options_.basePath +
                std::string(login    ? "graph/login"
                            : upload ? protocol::kPostScoreScript
                                     : protocol::kWorldBoardScript) +
                " HTTP/1.1\r\nHost: " + options_.host +
                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
        // This body never changes, so the request is composed once and sent again as it is. The
        // other scenarios compose a new one in Send.
        if (options_.scenario == HttpScenario::boardRead) Compose("table=useVelmora&limit=30");
    }

    void Start() {
        // The host must be a numeric IP address, because no name lookup is done and make_address
        // throws on anything else.
        const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
        socket_.async_connect(endpoint, [self = shared_from_this()](beast::error_code ec) {
            // A failed connect is not retried: it counts as one error and the connection drops out
            // of the run.
            if (ec) {
                ++self->totals_.errors;
                return;
            }
            beast::error_code ignored;
            // Sends small requests at once instead of waiting to gather more data. A failure here
            // affects only timing, so it is ignored.
            self->socket_.set_option(tcp::no_delay(true), ignored);
            self->Send();
        });
    }

  private:
    static constexpr std::size_t kReceiveBytes = 64 * 1024;

    // Completes the header with the body's length and a blank line. The board request's body, for
    // example, has 25 bytes, so the head ends in "Content-Length: 25".
    void Compose(const std::string& body) {
        request_ = head_;
        request_ += std::to_string(body.size());
        request_ += "\r\n\r\n";
        request_ += body;
    }

    void Send() {
        // The end time is checked only before a request, so one already in flight is still
        // finished and counted. Returning without a new operation releases the connection.
        if (Clock::now() >= end_) return;
        if (options_.scenario == HttpScenario::scoreUpload) {
            Compose(UploadBody(random_));
        } else if (options_.scenario == HttpScenario::graphLogin) {
            Compose("name=Flood" + std::to_string(random_()));
        }
        // Taken after composing, so the client's own work on the request is not part of the
        // latency.
        sent_ = Clock::now();
        // The write reads straight from request_, which must stay unchanged until it completes;
        // the next Send comes only after a reply.
        asio::async_write(socket_, asio::buffer(request_),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec) return self->Fail();
                              self->Receive();
                          });
    }

    void Receive() {
        // Appends after the bytes already held, since a reply may arrive in several pieces.
        socket_.async_read_some(
            asio::buffer(received_.data() + have_, received_.size() - have_),
            [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
                if (ec) return self->Fail();
                self->have_ += bytes;
                self->OnBytes();
            });
    }

    void OnBytes() {
        Reply reply;
        std::size_t consumed = 0;
        switch (ReadReply(std::string_view(received_.data(), have_), reply, consumed)) {
            case ReplyRead::incomplete:
                // With the buffer full, another read would have no room and could never complete
                // the reply.
                if (have_ == received_.size()) return Fail();  // a reply larger than any of ours
                return Receive();
            case ReplyRead::malformed:
                return Fail();
            case ReplyRead::complete:
                break;
        }
        // Bad replies are timed as well; failed exchanges are not.
        latency_.Add(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent_).count());
        // Status 200 alone is enough only for a login. An upload must answer exactly "Done", and a
        // board must contain a ';', so a board reply without one counts as bad.
        const bool good = reply.status == 200 &&
                          (options_.scenario == HttpScenario::scoreUpload ? reply.body == "Done"
                           : options_.scenario == HttpScenario::graphLogin
                               ? true
                               : reply.body.find(';') != std::string_view::npos);
        ++(good ? totals_.good : totals_.bad);
        // One request at a time: bytes after the reply were never asked for.
        const bool stray = consumed != have_;
        have_ = 0;
        // Left on the connection, stray bytes would be read as the start of the next reply.
        if (!reply.keepAlive || stray) return Reconnect();
        Send();
    }

    void Fail() {
        ++totals_.errors;
        Reconnect();
    }

    // Reuses the same socket, which async_connect opens again after the close. The held bytes are
    // dropped so that half of an old reply is not joined to a new one.
    void Reconnect() {
        if (Clock::now() >= end_) return;
        beast::error_code ignored;
        socket_.close(ignored);
        have_ = 0;
        Start();
    }

    tcp::socket socket_;
    const HttpLoadOptions& options_;
    const Clock::time_point end_;
    Totals& totals_;
    LatencyStats& latency_;
    std::mt19937 random_;
    std::string head_;     // the request line and fields up to the length's value
    std::string request_;  // the request being sent
    std::vector<char> received_;
    std::size_t have_ = 0;
    Clock::time_point sent_;
};

}  // namespace

HttpLoadResult RunHttpLoad(const HttpLoadOptions& options) {
    Totals totals;
    const int threads = std::max(1, options.threads);
    // Sized before the threads start, so the references to its elements stay valid. Each thread
    // writes only its own element and needs no lock.
    std::vector<LatencyStats> latencies(threads);
    std::vector<std::thread> workers;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.seconds));
    std::random_device seeds;
    for (int t = 0; t < threads; ++t) {
        const unsigned seed = seeds();
        workers.emplace_back([&, t, seed] {
            asio::io_context io;
            // Deals the connections out in turn: with 10 connections and 4 threads, thread 0 gets
            // 0, 4 and 8, and thread 3 gets 3 and 7. Adding c to the seed gives a thread's
            // connections different random sequences.
            for (int c = t; c < options.connections; c += threads) {
                std::make_shared<Connection>(io, options, end, totals, latencies[t], seed + c)
                    ->Start();
            }
            io.run();
        });
    }
    for (auto& w : workers) w.join();
    HttpLoadResult result;
    // Measured after the join, so it includes replies that came in after the end time and can
    // exceed the seconds asked for.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.good = totals.good;
    result.bad = totals.bad;
    result.errors = totals.errors;
    for (auto& l : latencies) result.latency.Merge(l);
    return result;
}

// Posts one score for each index below players over 16 connections and returns how many the server
// answered with "Done", which can be fewer than asked.
std::uint64_t SeedPlayers(const HttpLoadOptions& options, int players) {
    std::atomic<int> next{0};
    std::atomic<std::uint64_t> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 16; ++t) {
        workers.emplace_back([&, t] {
            // Fixed seeds give each thread the same sequence on every run, though which player
            // gets which score still depends on how the threads interleave.
            std::mt19937 random(static_cast<unsigned>(t) * 7919u + 1u);
            asio::io_context io;
            beast::tcp_stream stream(io);
            beast::error_code ec;
            stream.connect(tcp::endpoint(asio::ip::make_address(options.host), options.port), ec);
            if (ec) return;
            static const char* kCountries[] = {"VN", "US", "FR", "JP"};
            // The shared counter hands each index to exactly one thread, so faster threads take
            // more and a thread that could not connect leaves its share to the others.
            for (int i = next++; i < players; i = next++) {
                http::request<http::string_body> request{
                    http::verb::post, options.basePath + protocol::kPostScoreScript, 11};
                request.set(http::field::host, options.host);
                request.set(http::field::content_type, "application/x-www-form-urlencoded");
                request.body() =
                    "table=useVelmora&idUser=seed" + std::to_string(i) + "&name=S" +
                    std::to_string(i) + "&avatar=Null&score=" +
                    std::to_string(std::uniform_int_distribution<int>(0, 999999)(random)) +
                    "&country=" + kCountries[random() % 4] + "&win=" + std::to_string(i % 7) +
                    "&lose=0&fail=0";
                // Sets the Content-Length from the body, so it must follow the body.
                request.prepare_payload();
                http::write(stream, request, ec);
                beast::flat_buffer buffer;
                http::response<http::string_body> response;
                if (!ec) http::read(stream, buffer, response, ec);
                // A failed exchange ends this thread; its player is neither retried nor counted.
                if (ec) return;
                if (response.body() == "Done") ++done;
            }
        });
    }
    for (auto& w : workers) w.join();
    return done;
}

}  // namespace velmora::load
