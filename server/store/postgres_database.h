#pragma once

#include <memory>
#include <string>

#include "server/store/sql_database.h"

namespace velmora::server {

// A PostgreSQL connection through libpqxx; reconnects once when the
// connection was lost between two statements.
class PostgresDatabase : public SqlDatabase {
  public:
    static protocol::Result<std::unique_ptr<PostgresDatabase>> Open(const std::string& url);
    ~PostgresDatabase() override;

    protocol::Result<SqlRows> Query(const std::string& sql,
                                    const std::vector<SqlValue>& params) override;
    Status Transaction(const std::function<Status(SqlExecutor&)>& body) override;
    Status ExecScript(const std::string& sql) override;

  private:
    explicit PostgresDatabase(std::string url);
    Status EnsureConnected();

    std::string url_;
    struct Connection;  // the libpqxx connection, kept out of this header
    std::unique_ptr<Connection> connection_;
};

}  // namespace velmora::server
