#include "server/embedded_server.h"

#include <sched.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "server/connection_budget.h"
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

namespace {

// Raises the soft descriptor limit to the hard one and returns it.
std::size_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    rlim_t wanted = limit.rlim_max;
    if (wanted == RLIM_INFINITY) {
        // The kernel's own ceiling on a process's descriptors.
        std::ifstream file("/proc/sys/fs/nr_open");
        unsigned long long open = 0;
        wanted = file >> open && open > 0 ? static_cast<rlim_t>(open) : limit.rlim_cur;
    }
    if (wanted > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

// The cores this process may run on. The machine's count overstates it
// under an affinity mask (a container, taskset), and threads beyond the
// usable cores only take turns on them: measured, a third fewer board reads.
int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return CPU_COUNT(&cores);
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Accept failures that mean "out of descriptors or memory": retrying at
// once only fails again.
bool OutOfResources(const boost::system::error_code& ec) {
    return ec == asio::error::no_descriptors ||
           (ec.category() == boost::system::system_category() && ec.value() == ENFILE) ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

}  // namespace

struct Server::Impl {
    // Declared so that destruction runs the other way round: the io_context
    // (and the sessions its pending handlers own) goes before what they use.
    ServerConfig config;
    std::optional<ConnectionBudget> budget;
    std::unique_ptr<ConnectionRegistry> registry;
    std::unique_ptr<SqlStore> store;
    std::unique_ptr<UploadBatcher> uploads;
    std::unique_ptr<RequestRouter> router;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::chrono::milliseconds acceptBackoff{0};
    std::chrono::steady_clock::time_point lastAcceptWarning;
    std::size_t descriptorLimit = 0;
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
            if (OutOfResources(ec)) return AcceptLater(ec);
            acceptBackoff = std::chrono::milliseconds(0);
            if (!ec) {
                socket->set_option(tcp::no_delay(true), ec);
                std::make_shared<HttpSession>(std::move(*socket), config.limits, *router, *registry,
                                              Upgrade())
                    ->Start();
            }
            Accept();
        });
    }

    // Out of descriptors: the pending connection stays in the backlog and
    // accept would fail again at once, so close the connection idle longest
    // and try again a little later, later each time it fails.
    void AcceptLater(const boost::system::error_code& ec) {
        registry->ShedIdle(std::chrono::milliseconds(0));
        acceptBackoff = std::clamp(acceptBackoff * 2, std::chrono::milliseconds(5),
                                   std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        if (now - lastAcceptWarning > std::chrono::seconds(5)) {
            lastAcceptWarning = now;
            spdlog::warn("accept: {} ({} connections, descriptor limit {}); backing off",
                         ec.message(), budget->InUse(), descriptorLimit);
        }
        acceptRetry.expires_after(acceptBackoff);
        acceptRetry.async_wait([this](boost::system::error_code wait) {
            if (wait || !acceptor.is_open()) return;
            Accept();
        });
    }

    UpgradeHandler Upgrade() {
#ifdef VELMORA_WITH_ROOMS
        return [this](tcp::socket socket, HttpRequest request, std::string received,
                      ConnectionSlot slot) {
            // The connection moves to the relay's own threads.
            boost::system::error_code ec;
            const auto protocol = socket.local_endpoint(ec).protocol();
            if (ec) return;
            tcp::socket moved(relayIo);
            const auto handle = socket.release(ec);
            if (ec) return;
            moved.assign(protocol, handle, ec);
            if (ec) return;
            relay->Accept(std::move(moved), std::move(request), std::move(received),
                          std::move(slot));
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
        // Connections, HTTP and relay together, within the descriptors the
        // process may open, less a reserve for everything else.
        impl->descriptorLimit = RaiseDescriptorLimit();
        const std::size_t reserve =
            std::max(c.limits.descriptorReserve, impl->descriptorLimit / 32);
        const std::size_t room =
            impl->descriptorLimit > reserve + 16 ? impl->descriptorLimit - reserve : 16;
        c.limits.maxConnections = std::min(c.limits.maxConnections, room);
        impl->budget.emplace(c.limits.maxConnections);
        impl->registry =
            std::make_unique<ConnectionRegistry>(*impl->budget, c.limits.maxConnectionsPerAddress,
                                                 std::chrono::milliseconds(c.limits.shedIdleMillis),
                                                 std::max<std::size_t>(reserve / 4, 1));
#ifdef VELMORA_WITH_ROOMS
        rooms::RelayLimits relayLimits;
        relayLimits.connectionsPerAddress = c.limits.roomConnectionsPerAddress;
        relayLimits.maxConnections = c.limits.maxConnections;
        relayLimits.budget = *impl->budget;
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
        const int threads = c.threads > 0 ? c.threads : UsableCores();
        for (int i = 0; i < threads; ++i)
            impl->threads.emplace_back([p = impl.get()] { Impl::RunWorker(p->io); });
#ifdef VELMORA_WITH_ROOMS
        impl->relayWork.emplace(impl->relayIo.get_executor());
        for (int i = 0; i < std::max(1, c.relayThreads); ++i)
            impl->relayThreads.emplace_back([p = impl.get()] { Impl::RunWorker(p->relayIo); });
#endif
        impl->running = true;
        impl_ = std::move(impl);
        spdlog::info("velmora-server listening on {}:{}, {} connections (descriptor limit {})",
                     impl_->config.listenHost, impl_->port, impl_->config.limits.maxConnections,
                     impl_->descriptorLimit);
        return Ok();
    } catch (const std::exception& e) {
        return Failed(std::string("cannot start: ") + e.what());
    }
}

std::uint16_t Server::Port() const { return impl_ ? impl_->port : 0; }
std::size_t Server::ConnectionCapacity() const {
    return impl_ ? impl_->config.limits.maxConnections : 0;
}

void Server::Stop() {
    if (!impl_) return;
    Impl& impl = *impl_;
    try {
        // No new connections: closed on the io threads, and waited for, so
        // that no connection is accepted after the others were asked to close.
        std::promise<void> closed;
        asio::post(impl.io, [&impl, &closed] {
            boost::system::error_code ec;
            impl.acceptor.close(ec);
            impl.acceptRetry.cancel();
            closed.set_value();
        });
        closed.get_future().wait_for(std::chrono::seconds(2));
#ifdef VELMORA_WITH_ROOMS
        impl.relay->Shutdown();
#endif
        // Idle connections close now; busy ones once their reply is written,
        // which for an upload is once its commit is on disk.
        impl.registry->CloseAll();
        const auto drain = [&impl](std::chrono::milliseconds most) {
            const auto deadline = std::chrono::steady_clock::now() + most;
            while (impl.registry->Count() > 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        drain(std::chrono::milliseconds(3000));
        // Commit what is still queued; its replies go out on the io threads,
        // which run until they are written (or the clients stop reading).
        impl.uploads->Stop();
        drain(std::chrono::milliseconds(2000));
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
