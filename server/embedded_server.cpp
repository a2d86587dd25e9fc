#include "server/embedded_server.h"

#include <spdlog/spdlog.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "server/connection_registry.h"
#include "server/http_session.h"
#include "server/request_router.h"
#include "server/store/sql_store.h"
#include "server/upload_batcher.h"

#ifdef VELMORA_WITH_ROOMS
#include "server/rooms/room_relay.h"
#endif

namespace velmora::server {

namespace asio = boost::asio;
using asio::ip::tcp;

struct Server::Impl {
    // Declared so that destruction runs the other way round: the io_context
    // (and the sessions its pending handlers own) goes before what they use.
    ServerConfig config;
    std::unique_ptr<ConnectionRegistry> registry;
    std::unique_ptr<SqlStore> store;
    std::unique_ptr<UploadBatcher> uploads;
    std::unique_ptr<RequestRouter> router;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{io};
#ifdef VELMORA_WITH_ROOMS
    asio::io_context relayIo;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> relayWork;
    std::unique_ptr<rooms::RoomRelay> relay;
    std::vector<std::thread> relayThreads;
#endif
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
    bool running = false;

    explicit Impl(ServerConfig c) : config(std::move(c)) {}

    void Accept() {
        auto socket = std::make_shared<SessionSocket>(asio::make_strand(io));
        acceptor.async_accept(*socket, [this, socket](boost::system::error_code ec) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (!ec) {
                socket->set_option(tcp::no_delay(true), ec);
                std::make_shared<HttpSession>(std::move(*socket), config.limits, *router, *registry,
                                              Upgrade())
                    ->Start();
            }
            Accept();
        });
    }

    UpgradeHandler Upgrade() {
#ifdef VELMORA_WITH_ROOMS
        return [this](tcp::socket socket, HttpRequest request, std::string received) {
            // The connection moves to the relay's own threads.
            boost::system::error_code ec;
            const auto protocol = socket.local_endpoint(ec).protocol();
            if (ec) return;
            tcp::socket moved(relayIo);
            const auto handle = socket.release(ec);
            if (ec) return;
            moved.assign(protocol, handle, ec);
            if (ec) return;
            relay->Accept(std::move(moved), std::move(request), std::move(received));
        };
#else
        return {};
#endif
    }

    static void RunWorker(asio::io_context& context) {
        while (true) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                spdlog::error("worker: {}", e.what());
            }
        }
    }
};

Server::Server() = default;
Server::~Server() { Stop(); }

Status Server::Start(ServerConfig config) {
    if (impl_) return Failed("already started");
    try {
        auto impl = std::make_unique<Impl>(std::move(config));
        ServerConfig& c = impl->config;
        std::error_code fsError;
        std::filesystem::create_directories(c.dataDir, fsError);
        if (c.dbUrl.empty()) {
            c.dbUrl = "sqlite:" + (std::filesystem::path(c.dataDir) / "velmora-server.db").string();
        }
        auto store = SqlStore::Open(c.dbUrl, c.limits.maxLogBytes);
        if (!store) return Failed(store.error());
        impl->store = std::move(store).value();
        impl->uploads = std::make_unique<UploadBatcher>(*impl->store, c.limits.maxQueuedUploads,
                                                        c.limits.maxUploadsPerCommit);
        impl->router =
            std::make_unique<RequestRouter>(c, *impl->store, *impl->store, *impl->uploads);
        impl->registry = std::make_unique<ConnectionRegistry>(c.limits.maxConnections,
                                                              c.limits.maxConnectionsPerAddress);
#ifdef VELMORA_WITH_ROOMS
        rooms::RelayLimits relayLimits;
        relayLimits.connectionsPerAddress = c.limits.roomConnectionsPerAddress;
        impl->relay = std::make_unique<rooms::RoomRelay>(impl->relayIo, relayLimits);
#endif
        boost::system::error_code ec;
        const auto address = asio::ip::make_address(c.listenHost, ec);
        if (ec) return Failed("bad listen host " + c.listenHost + ": " + ec.message());
        const tcp::endpoint endpoint(address, c.port);
        impl->acceptor.open(endpoint.protocol(), ec);
        if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) impl->acceptor.bind(endpoint, ec);
        if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            return Failed("cannot listen on " + c.listenHost + ":" + std::to_string(c.port) + ": " +
                          ec.message());
        }
        impl->port = impl->acceptor.local_endpoint(ec).port();
        impl->work.emplace(impl->io.get_executor());
        impl->Accept();
        const int threads =
            c.threads > 0 ? c.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 0; i < threads; ++i)
            impl->threads.emplace_back([p = impl.get()] { Impl::RunWorker(p->io); });
#ifdef VELMORA_WITH_ROOMS
        impl->relayWork.emplace(impl->relayIo.get_executor());
        for (int i = 0; i < std::max(1, c.relayThreads); ++i)
            impl->relayThreads.emplace_back([p = impl.get()] { Impl::RunWorker(p->relayIo); });
#endif
        impl->running = true;
        impl_ = std::move(impl);
        spdlog::info("velmora-server listening on {}:{}", impl_->config.listenHost, impl_->port);
        return Ok();
    } catch (const std::exception& e) {
        return Failed(std::string("cannot start: ") + e.what());
    }
}

std::uint16_t Server::Port() const { return impl_ ? impl_->port : 0; }

void Server::Stop() {
    if (!impl_) return;
    Impl& impl = *impl_;
    try {
        asio::post(impl.io, [&impl] {
            boost::system::error_code ec;
            impl.acceptor.close(ec);
        });
#ifdef VELMORA_WITH_ROOMS
        impl.relay->Shutdown();
#endif
        impl.registry->CloseAll();
        // Replies in flight (uploads waiting for their commit) get a moment.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (impl.registry->Count() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        impl.uploads->Stop();
        impl.work.reset();
        impl.io.stop();
        for (std::thread& t : impl.threads) t.join();
#ifdef VELMORA_WITH_ROOMS
        impl.relayWork.reset();
        impl.relayIo.stop();
        for (std::thread& t : impl.relayThreads) t.join();
#endif
    } catch (const std::exception& e) {
        spdlog::error("stop: {}", e.what());
    }
    impl_.reset();
}

}  // namespace velmora::server
