/*
 * Runs SQL over one libpqxx connection that is opened on demand and turns the library's exceptions
 * into failed results. Each public operation first calls EnsureConnected, so a lost connection is
 * replaced at the start of the next call; the statement that met the loss is reported as failed,
 * not repeated. Single queries run outside a transaction block, while Transaction and ExecScript
 * commit everything or nothing.
 */
#include "server/store/postgres_database.h"

#include <pqxx/pqxx>

namespace velmora::server {

using protocol::Result;

struct PostgresDatabase::Connection {
    explicit Connection(const std::string& url) : db(url) {}
    pqxx::connection db;
};

namespace {

// Sends every parameter as text, so the number 42 goes out as "42" and the server converts it to
// the type the statement needs. Throws on failure; both callers catch.
Result<SqlRows> RunParams(pqxx::transaction_base& txn, const std::string& sql,
                          const std::vector<SqlValue>& params) {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            texts.push_back(std::to_string(*number));
        } else {
            texts.push_back(std::get<std::string>(value));
        }
    }
    const pqxx::result result = txn.exec_params(sql, pqxx::prepare::make_dynamic_params(texts));
    SqlRows rows;
    rows.reserve(result.size());
    for (const auto& row : result) {
        SqlRow out;
        out.reserve(row.size());
        // NULL and an empty string both arrive as "", so a query that must tell them apart has to
        // do so in its SQL. The text is copied because c_str() points into the result, which ends
        // with this function.
        for (const auto& field : row) out.emplace_back(field.is_null() ? "" : field.c_str());
        rows.push_back(std::move(out));
    }
    return rows;
}

// Lends an open transaction to the body passed to Transaction. It holds only a reference, so it
// must not be kept after the body returns. Errors become failed results, which the body has to
// return for the transaction to be rolled back.
class TransactionExecutor : public SqlExecutor {
  public:
    explicit TransactionExecutor(pqxx::transaction_base& txn) : txn_(txn) {}
    Result<SqlRows> Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        try {
            return RunParams(txn_, sql, params);
        } catch (const std::exception& e) {
            return Result<SqlRows>::Fail(e.what());
        }
    }

  private:
    pqxx::transaction_base& txn_;
};

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url) : url_(std::move(url)) {}
// Defined here, where Connection is a complete type, as unique_ptr needs that to delete it.
PostgresDatabase::~PostgresDatabase() = default;

Result<std::unique_ptr<PostgresDatabase>> PostgresDatabase::Open(const std::string& url) {
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<PostgresDatabase> db(new PostgresDatabase(url));
    if (Status connected = db->EnsureConnected(); !connected) {
        return Result<std::unique_ptr<PostgresDatabase>>::Fail(connected.error());
    }
    return Result<std::unique_ptr<PostgresDatabase>>(std::move(db));
}

Status PostgresDatabase::EnsureConnected() {
    // is_open() reflects what the client has noticed so far; a connection the server has dropped
    // may still pass and fail at the next statement.
    if (connection_ && connection_->db.is_open()) return Ok();
    try {
        connection_ = std::make_unique<Connection>(url_);
        return Ok();
    } catch (const std::exception& e) {
        // When the new connection throws, the old closed one is still held; dropping it leaves
        // null, and the next call tries again.
        connection_.reset();
        return Failed(std::string("cannot connect to PostgreSQL: ") + e.what());
    }
}

Result<SqlRows> PostgresDatabase::Query(const std::string& sql,
                                        const std::vector<SqlValue>& params) {
    if (Status connected = EnsureConnected(); !connected) {
        return Result<SqlRows>::Fail(connected.error());
    }
    try {
        // Without a transaction block, the statement takes effect by itself as soon as it
        // succeeds.
        pqxx::nontransaction txn(connection_->db);
        return RunParams(txn, sql, params);
    } catch (const pqxx::broken_connection& e) {
        connection_.reset();
        return Result<SqlRows>::Fail(e.what());
    } catch (const std::exception& e) {
        return Result<SqlRows>::Fail(e.what());
    }
}

Status PostgresDatabase::Transaction(const std::function<Status(SqlExecutor&)>& body) {
    if (Status connected = EnsureConnected(); !connected) return connected;
    try {
        pqxx::work txn(connection_->db);
        TransactionExecutor executor(txn);
        Status result = body(executor);
        if (!result) return result;  // the work object aborts on destruction
        txn.commit();
        return Ok();
    } catch (const pqxx::broken_connection& e) {
        connection_.reset();
        return Failed(e.what());
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

Status PostgresDatabase::ExecScript(const std::string& sql) {
    if (Status connected = EnsureConnected(); !connected) return connected;
    try {
        pqxx::work txn(connection_->db);
        // Sent without parameters, so the text may hold several statements separated by
        // semicolons, which exec_params does not accept.
        txn.exec(sql);
        txn.commit();
        return Ok();
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

}  // namespace velmora::server
