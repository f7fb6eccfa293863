// SqliteStatement: one prepared SQLite statement. Values only ever reach SQL through bound
// parameters (?1, ?2...), never through the statement text, so stored or outside text can
// not change what a statement does. The header stays free of SQLite's own so that code
// outside the engine can hold one without seeing SQLite.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zr
{
class SqliteStatement
{
public:
    enum class Step
    {
        Row,  // a result row is ready to be read
        Done, // the statement ran to its end
        Error // the database refused it; the connection holds the message
    };

    // Resets the statement and clears its parameters when the scope ends, so that no read
    // stays open between uses (an open read would hold back the write-ahead log).
    class Use
    {
    public:
        explicit Use(SqliteStatement& statement) : statement_(statement) {}
        ~Use() { statement_.Reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        SqliteStatement& statement_;
    };

    SqliteStatement() = default;
    SqliteStatement(sqlite3* connection, std::string_view sql); // Valid() tells whether it compiled
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return statement_ != nullptr; }

    // Parameters count from 1, as in the SQL text.
    void Bind(int index, std::string_view text);
    void Bind(int index, int64_t value);
    void Bind(int index, double value);

    Step Next();
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    void Reset();

private:
    sqlite3_stmt* statement_ = nullptr;
};
} // namespace zr
