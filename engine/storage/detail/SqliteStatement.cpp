/*
 * Carries a statement through compiling, binding, stepping, reading and resetting. The handle is
 * either a live statement or null, and binding and stepping assert that it is live. Columns hold a
 * result only after Next has returned Row, and a statement that has been stepped needs a Reset
 * before new values are bound, because SQLite refuses binds until then.
 */
#include "engine/storage/detail/SqliteStatement.h"

#include "engine/core/Assert.h"

#include <sqlite3.h>

#include <utility>

namespace zr
{
SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql)
{
    ZR_ASSERT(connection != nullptr, "a statement needs an open connection");
    // Only the first statement in `sql` is compiled, as no tail pointer is taken. Empty SQL gives
    // SQLITE_OK but no statement, so Valid() is false then too.
    if (sqlite3_prepare_v2(connection, sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source is left null, so only one of the two objects finalizes the handle; finalizing null
// does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other)
    {
        // The statement held so far would leak if it were overwritten. The self-check keeps this
        // line from freeing the handle about to be kept.
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::Bind(int index, std::string_view text)
{
    ZR_ASSERT(Valid(), "binding to a statement that did not compile");
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away.
    int rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    ZR_ASSERT(rc == SQLITE_OK, "parameter index out of range or text too long");
}

void SqliteStatement::Bind(int index, int64_t value)
{
    ZR_ASSERT(Valid(), "binding to a statement that did not compile");
    int rc = sqlite3_bind_int64(statement_, index, value);
    ZR_ASSERT(rc == SQLITE_OK, "parameter index out of range");
}

void SqliteStatement::Bind(int index, double value)
{
    ZR_ASSERT(Valid(), "binding to a statement that did not compile");
    int rc = sqlite3_bind_double(statement_, index, value);
    ZR_ASSERT(rc == SQLITE_OK, "parameter index out of range");
}

SqliteStatement::Step SqliteStatement::Next()
{
    ZR_ASSERT(Valid(), "running a statement that did not compile");
    switch (sqlite3_step(statement_))
    {
    case SQLITE_ROW: return Step::Row;
    case SQLITE_DONE: return Step::Done;
    // Covers each remaining code, such as a busy database or a failed constraint.
    default: return Step::Error;
    }
}

int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const
{
    // Text first, then its length: that order is the one SQLite guarantees to be valid.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int length = sqlite3_column_bytes(statement_, column);
    // NULL comes back as an empty string. The explicit length keeps text with embedded zero bytes
    // whole.
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(length)) : std::string();
}

void SqliteStatement::Reset()
{
    if (!Valid())
        return;
    // The result is ignored because it only repeats a failure that the last step already returned.
    sqlite3_reset(statement_);
    // A reset keeps the bound values, so without this a parameter left unbound in the next run
    // would reuse the old one.
    sqlite3_clear_bindings(statement_);
}
} // namespace zr
