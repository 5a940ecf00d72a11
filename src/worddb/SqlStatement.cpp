/*
 * Builds one SQL statement step by step in two parallel strings, a readable one with literals and
 * an executable one with ? marks. The chained methods append to both, and value() and valueList()
 * store the bound values in the order of their marks. A bad name, an unknown operator or an empty
 * list does not stop the chain: fail() records the reason and building goes on, so valid() has to
 * be checked before the statement is run. fragment() and append() merge another statement's text,
 * values and error into this one.
 */
#include "worddb/SqlStatement.h"

#include <charconv>
#include <cstdio>

namespace game {

std::string_view SqlStatement::KeywordText(SQLOperation op) {
    switch (op) {
        case SQLOperation::BEGIN: return "BEGIN";
        case SQLOperation::TRANSACTION: return "TRANSACTION";
        case SQLOperation::COMMIT: return "COMMIT";
        case SQLOperation::DELETE: return "DELETE";
        case SQLOperation::INSERT: return "INSERT";
        case SQLOperation::INTO: return "INTO";
        case SQLOperation::FROM: return "FROM";
        case SQLOperation::MAX: return "MAX";
        case SQLOperation::SELECT: return "SELECT";
        case SQLOperation::SET: return "SET";
        case SQLOperation::UPDATE: return "UPDATE";
        case SQLOperation::VALUES: return "VALUES";
        case SQLOperation::WHERE: return "WHERE";
        case SQLOperation::CREATE_TABLE_IF_NOT_EXISTS: return "CREATE_TABLE_IF_NOT_EXISTS";
        case SQLOperation::SUM: return "SUM";
    }
    // Reached for a number outside the enum; keyword() takes the empty text as a failure.
    return {};
}

// The operators carry their own blanks and piece() adds one more, so a = 'x' comes out in text()
// as "a  =  'x' " with two blanks on both sides of the sign. Comparisons of text() must expect
// that.
std::string_view SqlStatement::OperatorText(LogicOperation op) {
    switch (op) {
        case LogicOperation::EQUALS: return " = ";
        case LogicOperation::AND: return " AND ";
        case LogicOperation::NOT_EQUALS: return " != ";
        case LogicOperation::OR: return " OR ";
        case LogicOperation::MORE_THAN: return " > ";
    }
    return kLogicOperationNotSet;
}

// Plain ASCII ranges are used, so the result does not depend on the locale. "word_2" passes;
// "2word", "my-table", an empty name and a name of 129 characters do not.
bool SqlStatement::IsIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(name[0])) return false;
    for (char c : name)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

namespace {
// Appends the literal form of `v` (the hot path builds statements per word: no temporaries).
void appendLiteral(std::string& out, const SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v)) {
        out += "NULL";
    } else if (auto* i = std::get_if<std::int64_t>(&v)) {
        // The longest 64-bit value, with its minus sign, takes 20 characters, so the conversion
        // always fits.
        char buf[24];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *i);
        out.append(buf, p);
    } else if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        if (ec == std::errc()) {
            out.append(buf, p);
        } else {
            out += "NULL";
        }
    } else {
        const std::string& str = std::get<std::string>(v);
        out += '\'';
        for (char c : str) {
            // A quote inside the text is written twice, so it's becomes 'it''s'.
            if (c == '\'') out += '\'';
            out += c;
        }
        out += '\'';
    }
}
} // namespace

std::string SqlStatement::Literal(const SqlValue& v) {
    std::string out;
    appendLiteral(out, v);
    return out;
}

void SqlStatement::piece(std::string_view textPiece, std::string_view sqlPiece) {
    text_ += textPiece;
    text_ += ' ';
    sql_ += sqlPiece;
    sql_ += ' ';
}

void SqlStatement::fail(std::string why) {
    // The first reason is kept, since later failures are often only a consequence of it.
    if (error_.empty()) error_ = std::move(why);
}

void SqlStatement::quoteName(std::string& out, std::string_view name) {
    // Only identifiers get here, so there is nothing to escape.
    out += '"';
    out += name;
    out += '"';
}

SqlStatement& SqlStatement::keyword(SQLOperation op) {
    std::string_view k = KeywordText(op);
    // CREATE_TABLE_IF_NOT_EXISTS does have a text, but with underscores it is not valid SQL, so it
    // is refused here by name.
    if (k.empty() || op == SQLOperation::CREATE_TABLE_IF_NOT_EXISTS) fail("no statement text for this keyword");
    piece(k, k);
    return *this;
}

SqlStatement& SqlStatement::logic(LogicOperation op) {
    std::string_view t = OperatorText(op);
    if (t == kLogicOperationNotSet) fail("unknown logic operation");
    piece(t, t);
    return *this;
}

SqlStatement& SqlStatement::fixed(std::string_view codeText) {
    piece(codeText, codeText);
    return *this;
}

SqlStatement& SqlStatement::identifier(std::string_view name) {
    // The star must stay unquoted: as "*" in double quotes SQL would look for a column of that
    // name.
    if (name == "*") {
        piece(name, name);
        return *this;
    }
    if (!IsIdentifier(name)) {
        // append(), not "'" + text: GCC 12 raises a false -Wrestrict alarm in std::string's insert.
        fail(std::string("'").append(name).append("' is not a table or column name"));
        // Both forms still get a piece, so text() shows the offending name in the log while the
        // raw name stays out of sql().
        piece(name, "?invalid?");
        return *this;
    }
    text_ += name;
    text_ += ' ';
    quoteName(sql_, name);
    sql_ += ' ';
    return *this;
}

SqlStatement& SqlStatement::parenthesizedIdentifier(std::string_view name) {
    if (!IsIdentifier(name)) fail(std::string("'").append(name).append("' is not a table or column name"));
    std::string t = std::string("(").append(name).append(")");
    std::string q = "(";
    quoteName(q, IsIdentifier(name) ? name : std::string_view("invalid"));
    q += ')';
    piece(t, q);
    return *this;
}

SqlStatement& SqlStatement::identifierList(const std::vector<std::string>& names) {
    if (names.empty()) fail("no column names");
    std::string t = "(", q = "(";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) {
            t += ", ";
            q += ", ";
        }
        if (!IsIdentifier(names[i])) fail("'" + names[i] + "' is not a table or column name");
        t += names[i];
        quoteName(q, IsIdentifier(names[i]) ? std::string_view(names[i]) : std::string_view("invalid"));
    }
    t += ')';
    q += ')';
    piece(t, q);
    return *this;
}

SqlStatement& SqlStatement::value(SqlValue v) {
    // The literal is written before the move below, which leaves `v` without its content.
    appendLiteral(text_, v);
    text_ += ' ';
    sql_ += "? ";
    parameters_.push_back(std::move(v));
    return *this;
}

// The values {1, "it's"} give (1, 'it''s') in text() and (?, ?) in sql(), and add two parameters.
SqlStatement& SqlStatement::valueList(const std::vector<SqlValue>& values) {
    if (values.empty()) fail("no values");
    std::string t = "(", q = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) {
            t += ", ";
            q += ", ";
        }
        t += Literal(values[i]);
        q += '?';
        parameters_.push_back(values[i]);
    }
    t += ')';
    q += ')';
    piece(t, q);
    return *this;
}

SqlStatement& SqlStatement::fragment(const SqlStatement& f) {
    piece(f.text_, f.sql_);
    // The fragment's marks come after the marks already in sql_, so its values must go behind the
    // values already stored. Any other order would bind values to the wrong marks.
    parameters_.insert(parameters_.end(), f.parameters_.begin(), f.parameters_.end());
    if (!f.valid()) fail(f.error_);
    return *this;
}

SqlStatement& SqlStatement::append(const SqlStatement& f) {
    text_ += f.text_;
    sql_ += f.sql_;
    parameters_.insert(parameters_.end(), f.parameters_.begin(), f.parameters_.end());
    if (!f.valid()) fail(f.error_);
    return *this;
}

SqlStatement& SqlStatement::invalidate(std::string why) {
    fail(std::move(why));
    return *this;
}

SqlStatement& SqlStatement::glue(std::string_view codeText) {
    text_ += codeText;
    sql_ += codeText;
    return *this;
}

// Both forms are the given text, so text() shows ? marks here instead of values. Nothing is
// checked at this point; the number of parameters is compared with the marks when the statement is
// prepared.
SqlStatement SqlStatement::Verbatim(std::string_view sql, std::vector<SqlValue> parameters) {
    SqlStatement s;
    s.text_ = sql;
    s.sql_ = sql;
    s.parameters_ = std::move(parameters);
    return s;
}

} // namespace game
