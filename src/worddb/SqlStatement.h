#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// Keywords of the statement builder; a keyword enters a statement as its member name.
enum class SQLOperation {
    BEGIN = 0,
    TRANSACTION = 1,
    COMMIT = 2,
    DELETE = 3,
    INSERT = 4,
    INTO = 5,
    FROM = 6,
    MAX = 7,
    SELECT = 8,
    SET = 9,
    UPDATE = 10,
    VALUES = 11,
    WHERE = 12,
    CREATE_TABLE_IF_NOT_EXISTS = 13,
    SUM = 14
};

enum class LogicOperation { EQUALS = 0, AND = 1, NOT_EQUALS = 2, OR = 3, MORE_THAN = 4 };

// Declared for column definitions; no operation builds a table definition yet.
enum class SQLFieldParametr { TEXT = 0, NOT_NULL = 1, UNIQUE = 2, INTEGER = 3 };

// A value bound to a statement parameter: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One SQL statement in two forms, built piece by piece:
//   text()  the builder's documented form, each piece followed by one blank and every value
//           written as an SQL literal ('it''s'): for logs and tests, never executed;
//   sql()   what runs: the same pieces with each value replaced by a ? parameter (bound from
//           parameters()) and names double-quoted.
// Table and column names must be plain identifiers ([A-Za-z_][A-Za-z0-9_]*); anything else
// marks the statement invalid and it is never run. Keywords, operators and punctuation come
// only from the code.
class SqlStatement {
public:
    static constexpr std::string_view kLogicOperationNotSet = "STRING FOR LOGIC OPERATION NOT SETTED";

    // Room for a typical statement, so building one allocates each form once.
    SqlStatement() {
        text_.reserve(128);
        sql_.reserve(128);
    }

    SqlStatement& keyword(SQLOperation op);
    // The operator text (" = ", " AND ", ...); an unknown value marks the statement invalid.
    SqlStatement& logic(LogicOperation op);
    // Punctuation or fixed words of the code ("*", ";", "IS NOT NULL"), as one piece.
    SqlStatement& fixed(std::string_view codeText);
    SqlStatement& identifier(std::string_view name);
    // "(" + name + ")" as one piece, e.g. the argument of MAX.
    SqlStatement& parenthesizedIdentifier(std::string_view name);
    // "(" + a, b + ")" as one piece.
    SqlStatement& identifierList(const std::vector<std::string>& names);
    SqlStatement& value(SqlValue v);
    // "(" + v1, v2 + ")" as one piece.
    SqlStatement& valueList(const std::vector<SqlValue>& values);
    // Another statement's pieces, joined as one piece (the builder's fragments).
    SqlStatement& fragment(const SqlStatement& f);
    // Another statement's pieces concatenated as they are (no blank added).
    SqlStatement& append(const SqlStatement& f);
    // Marks the statement as one that must not run (arguments that do not fit).
    SqlStatement& invalidate(std::string why);
    // Text appended to both forms as is, without the trailing blank.
    SqlStatement& glue(std::string_view codeText);
    // A whole statement written by the code itself (a constant, never built from input), with
    // its ? parameters.
    static SqlStatement Verbatim(std::string_view sql, std::vector<SqlValue> parameters = {});

    const std::string& text() const { return text_; }
    const std::string& sql() const { return sql_; }
    const std::vector<SqlValue>& parameters() const { return parameters_; }
    bool valid() const { return error_.empty(); }
    // Why the statement is invalid; empty when it is valid.
    const std::string& error() const { return error_; }

    static bool IsIdentifier(std::string_view name);
    // 'value' with every single quote doubled; numbers in decimal; NULL.
    static std::string Literal(const SqlValue& v);
    static std::string_view OperatorText(LogicOperation op);
    static std::string_view KeywordText(SQLOperation op);

private:
    void piece(std::string_view textPiece, std::string_view sqlPiece);
    void fail(std::string why);
    static void quoteName(std::string& out, std::string_view name);

    std::string text_;
    std::string sql_;
    std::vector<SqlValue> parameters_;
    std::string error_;
};

} // namespace game
