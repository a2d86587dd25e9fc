#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/server_config.h"
#include "server/store/sql_database.h"

namespace velmora::server {

// The whole server in one object, for the velmora-server executable, for
// the game to embed and for tests. Start and Stop never throw.
class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the store, binds the address and starts the worker threads.
    Status Start(ServerConfig config);
    // The bound port (the chosen one when the config asked for port 0).
    std::uint16_t Port() const;
    // Client connections it admits, HTTP and room relay together: the
    // configured cap, lowered to fit the descriptor limit.
    std::size_t ConnectionCapacity() const;
    // Graceful: stops accepting, lets replies in flight finish, commits the
    // queued uploads, closes the rooms and joins every thread.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::server
