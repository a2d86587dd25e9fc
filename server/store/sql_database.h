#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "protocol/result.h"

namespace velmora::server {

using Status = protocol::Result<std::monostate>;
inline Status Ok() { return std::monostate{}; }
inline Status Failed(std::string message) { return Status::Fail(std::move(message)); }

// Every value reaches SQL as a bound parameter, never as text in a statement.
using SqlValue = std::variant<std::int64_t, std::string>;
// Column values as text; the schema has no NULL columns.
using SqlRow = std::vector<std::string>;
using SqlRows = std::vector<SqlRow>;

// Runs one parameterised statement ($1, $2... in order of first use; the
// same text works for SQLite and PostgreSQL).
class SqlExecutor {
  public:
    virtual ~SqlExecutor() = default;
    virtual protocol::Result<SqlRows> Query(const std::string& sql,
                                            const std::vector<SqlValue>& params) = 0;
    Status Exec(const std::string& sql, const std::vector<SqlValue>& params) {
        auto rows = Query(sql, params);
        if (!rows) return Failed(rows.error());
        return Ok();
    }
};

// A write run on the store's one writer connection, inside a transaction
// shared with other writes; a failure rolls that whole transaction back.
using SqlWrite = std::function<Status(SqlExecutor&)>;

// One connection. Not thread-safe: the owner serialises access.
class SqlDatabase : public SqlExecutor {
  public:
    // Runs body inside one transaction, committed only when body succeeds.
    virtual Status Transaction(const std::function<Status(SqlExecutor&)>& body) = 0;
    // Schema set-up: several statements, no parameters.
    virtual Status ExecScript(const std::string& sql) = 0;
};

}  // namespace velmora::server
