/*
 * Turns table names, fields and conditions into SqlStatement objects and runs them on a
 * connection. The Build functions only put a statement together; the Operation functions pass it
 * to runStatement for writes or, through the reader functions, to readRows for queries. A null or
 * closed connection is skipped without a log line, and a statement the builder refused is logged
 * and not run. SQLite's own errors are logged once per reason and connection. Queries clear their
 * result first, so an empty result can mean no rows or a failure.
 */
#include "worddb/SqliteConnectionOperationsExtension.h"

#include "engine/core/Log.h"
#include "worddb/SqliteConnection.h"


namespace game {
namespace {

using Ops = SqliteConnectionOperationsExtension;

bool usable(SqliteConnection* connection) { return connection && connection->isOpen(); }

// Once per kind of failure and connection: a database of the wrong shape fails every lookup the
// same way, and a line per word would bury everything else in the log.
void logFailure(SqliteConnection* connection, const SqlStatement& s, const std::string& why) {
    // The reason alone is the key, not the statement: a second query that fails with the same
    // message on this connection is not logged. With a null connection there is no memory of
    // earlier failures, so the line is written each time.
    if (connection && !connection->firstFailureOfKind(why)) return;
    engine::Log::error("SQLite: " + why + " in: " + s.text() + (connection ? " (logged once per kind)" : ""));
}

// A statement the builder refused (a bad name): reported once, nothing runs.
bool refuse(const SqlStatement& s) {
    if (s.valid()) return false;
    // Passing null skips the once-per-kind filter, so each refused statement is logged.
    logFailure(nullptr, s, s.error());
    return true;
}

bool runStatement(SqliteConnection* connection, const SqlStatement& s) {
    // The connection is checked first, so with no open database even a refused statement goes
    // unlogged.
    if (!usable(connection) || refuse(s)) return false;
    if (connection->execute(s)) return true;
    logFailure(connection, s, connection->lastError());
    return false;
}

// Reads rows through `perRow(cursor)`; logs an SQLite error and keeps the rows read before it.
template <typename PerRow>
void readRows(SqliteConnection& connection, const SqlStatement& s, PerRow&& perRow) {
    // A refused statement returns before the query, so `perRow` is not called and the caller's
    // result stays as it was set up.
    if (refuse(s)) return;
    SqlCursor c = connection.query(s);
    bool first = true;
    while (c.next()) {
        // `first` is true for the first row only; readers use it to size their columns or look up
        // a column once.
        perRow(c, first);
        first = false;
    }
    if (c.failed()) logFailure(&connection, s, c.error());
}

// For field word, table words and id = 5 the text is SELECT word FROM words WHERE id  =  '5' ; and
// the SQL that runs is SELECT "word" FROM "words" WHERE "id"  =  ? ; with "5" as its parameter.
// The value is bound as text; against a column with INTEGER affinity SQLite converts it to a
// number before comparing.
SqlStatement whereOne(const std::string& field, const std::string& fromTableName, const std::string& fieldWhere,
                      LogicOperation logicOper, const std::string& valueWhere) {
    SqlStatement s;
    s.keyword(SQLOperation::SELECT).identifier(field).keyword(SQLOperation::FROM).identifier(fromTableName);
    s.keyword(SQLOperation::WHERE).identifier(fieldWhere).logic(logicOper).value(valueWhere).fixed(";");
    return s;
}

std::int32_t firstInt(SqliteConnection* connection, const SqlStatement& s) {
    if (!usable(connection)) return 0;
    std::int32_t out = 0;
    readRows(*connection, s, [&](SqlCursor& c, bool first) {
        // MAX and SUM over no values still return one row, holding NULL. It leaves `out` at 0, the
        // same result as for a closed connection or a failed query.
        if (first && !c.isNull(0)) out = c.getInt(0);
    });
    return out;
}

} // namespace

std::string Ops::Convert(LogicOperation logicOperation) { return std::string(SqlStatement::OperatorText(logicOperation)); }

// ---- statements -------------------------------------------------------------------------------

SqlStatement Ops::BuildBeginTransaction() {
    SqlStatement s;
    s.keyword(SQLOperation::BEGIN).keyword(SQLOperation::TRANSACTION).fixed(";");
    return s;
}

SqlStatement Ops::BuildCommit() {
    SqlStatement s;
    s.keyword(SQLOperation::COMMIT).fixed(";");
    return s;
}

SqlStatement Ops::BuildSelectAllTable(const std::string& fromTableName) {
    SqlStatement s;
    s.keyword(SQLOperation::SELECT).fixed("*").keyword(SQLOperation::FROM).identifier(fromTableName).fixed(";");
    return s;
}

SqlStatement Ops::BuildSelect(const std::string& field, const std::string& fromTableName) {
    SqlStatement s;
    s.keyword(SQLOperation::SELECT).identifier(field).keyword(SQLOperation::FROM).identifier(fromTableName).fixed(";");
    return s;
}

SqlStatement Ops::BuildSelect(const std::string& field, const std::string& fromTableName,
                              const std::string& fieldWhere, LogicOperation logicOper, const std::string& valueWhere) {
    return whereOne(field, fromTableName, fieldWhere, logicOper, valueWhere);
}

// Joins n + 1 conditions with the n connectors in `operations1`; `operations` holds the comparison
// inside each condition. Both lists have the same type, so the compiler does not notice when they
// are swapped. Fields {a, b}, operations {EQUALS, MORE_THAN}, values {x, 3} and connectors {AND}
// give WHERE "a" = ? AND "b" > ? apart from blanks. No brackets are added, so SQL's own precedence
// applies: a OR b AND c is read as a OR (b AND c).
SqlStatement Ops::BuildSelect(const std::string& field, const std::string& fromTableName,
                              const std::vector<std::string>& fieldWhere, const std::vector<LogicOperation>& operations,
                              const std::vector<std::string>& valueWhere,
                              const std::vector<LogicOperation>& operations1) {
    const std::size_t n = operations1.size();
    SqlStatement head;
    head.keyword(SQLOperation::SELECT).identifier(field).keyword(SQLOperation::FROM).identifier(fromTableName);
    head.keyword(SQLOperation::WHERE);
    // Must come before the loop, which indexes all three lists up to n. Entries beyond n + 1 are
    // accepted and ignored.
    if (fieldWhere.size() < n + 1 || operations.size() < n + 1 || valueWhere.size() < n + 1) {
        head.invalidate(std::to_string(n) + " connectors need " + std::to_string(n + 1) + " conditions");
        return head;
    }
    // Each condition before the last is joined on its own, ending in its connector, and the
    // joins are concatenated onto the head.
    SqlStatement soFar = head;
    // With no connectors the loop does not run and the statement has the single condition added
    // below.
    for (std::size_t i = 0; i < n; ++i) {
        SqlStatement cond;
        cond.identifier(fieldWhere[i]).logic(operations[i]).value(valueWhere[i]).logic(operations1[i]);
        soFar.append(cond);
    }
    SqlStatement full;
    // fragment() brings the earlier values along first, so the last condition's value ends up
    // last, matching its ? mark.
    full.fragment(soFar).identifier(fieldWhere[n]).logic(operations[n]).value(valueWhere[n]).fixed(";");
    return full;
}

// Selects whole rows, not just `field`, so the position of the field is not known here. The reader
// finds it by name.
SqlStatement Ops::BuildSelectNotNull(const std::string& field, const std::string& fromTableName) {
    SqlStatement s;
    s.keyword(SQLOperation::SELECT).fixed("*").keyword(SQLOperation::FROM).identifier(fromTableName);
    s.keyword(SQLOperation::WHERE).identifier(field).fixed("IS NOT NULL").fixed(";");
    return s;
}

SqlStatement Ops::BuildSelectMax(const std::string& field, const std::string& tableName) {
    SqlStatement s;
    // MAX and its bracket are separate pieces, which gives MAX (score) with a blank between them;
    // SQLite accepts that for a function call.
    s.keyword(SQLOperation::SELECT).keyword(SQLOperation::MAX).parenthesizedIdentifier(field);
    s.keyword(SQLOperation::FROM).identifier(tableName).fixed(";");
    return s;
}

SqlStatement Ops::BuildSelectSum(const std::string& field, const std::string& tableName) {
    SqlStatement s;
    s.keyword(SQLOperation::SELECT).keyword(SQLOperation::SUM).parenthesizedIdentifier(field);
    s.keyword(SQLOperation::FROM).identifier(tableName).fixed(";");
    return s;
}

SqlStatement Ops::BuildInsert(const std::string& tableName, const std::vector<std::string>& fields,
                              const std::vector<SqlValue>& values) {
    SqlStatement s;
    // The fields and the values are matched by position, so both lists must be in the same order.
    s.keyword(SQLOperation::INSERT).keyword(SQLOperation::INTO).identifier(tableName).identifierList(fields);
    s.keyword(SQLOperation::VALUES).valueList(values).fixed(";");
    return s;
}

// Puts several rows into one INSERT, so they are stored together or not at all when a row fails
// with SQLite's default conflict handling. Two rows of two values give VALUES (?, ?) , (?, ?) ;
// apart from blanks, with four parameters in row order. The SQL text depends on the number of
// rows, so each different batch size is compiled and cached separately.
SqlStatement Ops::BuildInsert(const std::string& tableName, const std::vector<std::string>& fields,
                              const std::vector<std::vector<SqlValue>>& rows) {
    SqlStatement whole;
    whole.keyword(SQLOperation::INSERT).keyword(SQLOperation::INTO).identifier(tableName).identifierList(fields);
    whole.keyword(SQLOperation::VALUES);
    if (rows.empty()) whole.invalidate("no rows to insert");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // glue() adds the comma to both forms without a further blank; it goes between rows, so
        // there is none before the first.
        if (i) whole.glue(" , ");
        whole.valueList(rows[i]);
    }
    SqlStatement s;
    s.fragment(whole).fixed(" ; ");
    return s;
}

SqlStatement Ops::BuildUpdate(const std::string& tableName, const std::string& fieldForUpdate, const SqlValue& value,
                              const std::string& fieldWhere, LogicOperation logicOper, const std::string& valueWhere) {
    SqlStatement s;
    s.keyword(SQLOperation::UPDATE).identifier(tableName).keyword(SQLOperation::SET).identifier(fieldForUpdate);
    // The new value is bound before the condition's value, in the order of their marks. It keeps
    // its own type, so an integer is stored from an integer, while `valueWhere` is bound as text.
    // Setting seen to 1 where id is 7 reads UPDATE words SET seen  =  1 WHERE id  =  '7' ; in the
    // log.
    s.fixed(" = ").value(value).keyword(SQLOperation::WHERE).identifier(fieldWhere).logic(logicOper);
    s.value(valueWhere).fixed(";");
    return s;
}

// ---- readers ----------------------------------------------------------------------------------

std::vector<std::int32_t> Ops::intResultFromCommand(SqliteConnection& connection, const SqlStatement& statement) {
    std::vector<std::int32_t> out;
    // Takes the first column only. A NULL is kept as 0, so the result has one entry for each row
    // read.
    readRows(connection, statement, [&](SqlCursor& c, bool) { out.push_back(c.getInt(0)); });
    return out;
}

std::vector<std::string> Ops::stringResultFromCommand(SqliteConnection& connection, const SqlStatement& statement) {
    std::vector<std::string> out;
    // A NULL becomes an empty string here and cannot be told from a stored empty text; the reader
    // without NULL values leaves such rows out.
    readRows(connection, statement, [&](SqlCursor& c, bool) { out.push_back(c.getText(0)); });
    return out;
}

// The table is ordered by column, then row: out[1][0] is the second column of the first row. Three
// rows of two columns give two vectors of three texts. With no rows the table has no columns
// either, so callers must check its size before indexing.
StringTable Ops::allStringResultFromCommand(SqliteConnection& connection, const SqlStatement& statement) {
    StringTable out;
    readRows(connection, statement, [&](SqlCursor& c, bool first) {
        const int n = c.columnCount();
        if (first) out.assign(static_cast<std::size_t>(n), {});
        for (int col = 0; col < n; ++col) out[static_cast<std::size_t>(col)].push_back(c.getText(col));
    });
    return out;
}

IntTable Ops::allIntResultFromCommand(SqliteConnection& connection, const SqlStatement& statement) {
    IntTable out;
    readRows(connection, statement, [&](SqlCursor& c, bool first) {
        const int n = c.columnCount();
        // Sized at the first row, because a query without rows never gets here and leaves the
        // table empty.
        if (first) out.assign(static_cast<std::size_t>(n), {});
        for (int col = 0; col < n; ++col) out[static_cast<std::size_t>(col)].push_back(c.getInt(col));
    });
    return out;
}

std::vector<std::string> Ops::stringResultFromCommandWithoutNULLValues(SqliteConnection& connection,
                                                                       const SqlStatement& statement,
                                                                       const std::string& fieldNameNotNum) {
    std::vector<std::string> out;
    int column = -1;
    readRows(connection, statement, [&](SqlCursor& c, bool first) {
        // The lookup is done once, as the columns are the same for all rows. If the name is not
        // found, column stays -1 and the result is empty without an error.
        if (first) column = c.columnIndex(fieldNameNotNum);
        if (column >= 0 && !c.isNull(column)) out.push_back(c.getText(column));
    });
    return out;
}

// ---- operations -------------------------------------------------------------------------------

bool Ops::OperationBeginTransaction(SqliteConnection* connection) {
    return runStatement(connection, BuildBeginTransaction());
}

bool Ops::OperationCommit(SqliteConnection* connection) { return runStatement(connection, BuildCommit()); }

// Runs the text as a script, so it may hold several statements but no parameters. The overload
// with parameters goes through the statement cache and runs a single statement.
bool Ops::OperationCustom(SqliteConnection* connection, const std::string& sql) {
    if (!usable(connection)) return false;
    if (connection->executeScript(sql)) return true;
    // The statement is made just to give the log its text; it is not run.
    logFailure(connection, SqlStatement::Verbatim(sql), connection->lastError());
    return false;
}

bool Ops::OperationCustom(SqliteConnection* connection, const std::string& sql,
                          const std::vector<SqlValue>& parameters) {
    return runStatement(connection, SqlStatement::Verbatim(sql, parameters));
}

void Ops::OperationCustom(SqliteConnection* connection, const std::string& sql, std::vector<std::int32_t>& result,
                          const std::vector<SqlValue>& parameters) {
    // Cleared before the connection check, so a caller that reuses its vector does not see rows of
    // an earlier query when nothing could be read.
    result.clear();
    if (!usable(connection)) return;
    result = intResultFromCommand(*connection, SqlStatement::Verbatim(sql, parameters));
}

void Ops::OperationCustom(SqliteConnection* connection, const std::string& sql, std::vector<std::string>& result,
                          const std::vector<SqlValue>& parameters) {
    result.clear();
    if (!usable(connection)) return;
    result = stringResultFromCommand(*connection, SqlStatement::Verbatim(sql, parameters));
}

void Ops::OperationSelectAllTable(SqliteConnection* connection, const std::string& fromTableName,
                                  StringTable& result) {
    result.clear();
    if (!usable(connection)) return;
    // Reads all columns as text, whatever their stored type; the IntTable overload below reads the
    // same rows as integers, where text without a leading number becomes 0.
    result = allStringResultFromCommand(*connection, BuildSelectAllTable(fromTableName));
}

void Ops::OperationSelectAllTable(SqliteConnection* connection, const std::string& fromTableName, IntTable& result) {
    result.clear();
    if (!usable(connection)) return;
    result = allIntResultFromCommand(*connection, BuildSelectAllTable(fromTableName));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          std::vector<std::string>& result) {
    result.clear();
    if (!usable(connection)) return;
    result = stringResultFromCommand(*connection, BuildSelect(field, fromTableName));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          std::vector<std::int32_t>& result) {
    result.clear();
    if (!usable(connection)) return;
    result = intResultFromCommand(*connection, BuildSelect(field, fromTableName));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          const std::string& fieldWhere, LogicOperation logicOper, const std::string& valueWhere,
                          std::vector<std::string>& result) {
    result.clear();
    if (!usable(connection)) return;
    // The statement differs from the integer overload in nothing; the type of `result` picks the
    // overload and with it the conversion of the first column.
    result = stringResultFromCommand(*connection, BuildSelect(field, fromTableName, fieldWhere, logicOper, valueWhere));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          const std::string& fieldWhere, LogicOperation logicOper, const std::string& valueWhere,
                          std::vector<std::int32_t>& result) {
    result.clear();
    if (!usable(connection)) return;
    result = intResultFromCommand(*connection, BuildSelect(field, fromTableName, fieldWhere, logicOper, valueWhere));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          const std::vector<std::string>& fieldWhere, const std::vector<LogicOperation>& operations,
                          const std::vector<std::string>& valueWhere, const std::vector<LogicOperation>& operations1,
                          std::vector<std::string>& result) {
    result.clear();
    if (!usable(connection)) return;
    // A mismatch between the list lengths shows up here as an empty result and a log line, since
    // readRows refuses the invalid statement.
    result = stringResultFromCommand(
        *connection, BuildSelect(field, fromTableName, fieldWhere, operations, valueWhere, operations1));
}

void Ops::OperationSelect(SqliteConnection* connection, const std::string& field, const std::string& fromTableName,
                          const std::vector<std::string>& fieldWhere, const std::vector<LogicOperation>& operations,
                          const std::vector<std::string>& valueWhere, const std::vector<LogicOperation>& operations1,
                          std::vector<std::int32_t>& result) {
    result.clear();
    if (!usable(connection)) return;
    result = intResultFromCommand(*connection,
                                  BuildSelect(field, fromTableName, fieldWhere, operations, valueWhere, operations1));
}

void Ops::OperationSelectNotNull(SqliteConnection* connection, const std::string& field,
                                 const std::string& fromTableName, std::vector<std::string>& result) {
    result.clear();
    if (!usable(connection)) return;
    // `field` is passed twice on purpose: once for the WHERE clause, once for the reader, which
    // has to find that column among all those the star returns.
    result = stringResultFromCommandWithoutNULLValues(*connection, BuildSelectNotNull(field, fromTableName), field);
}

std::int32_t Ops::OperationSelectMax(SqliteConnection* connection, const std::string& field,
                                     const std::string& tableName) {
    // An empty table gives 0, so 0 does not prove that a row with that value exists.
    return firstInt(connection, BuildSelectMax(field, tableName));
}

std::int32_t Ops::OperationSelectSum(SqliteConnection* connection, const std::string& field,
                                     const std::string& tableName) {
    return firstInt(connection, BuildSelectSum(field, tableName));
}

bool Ops::OperationInsert(SqliteConnection* connection, const std::string& tableName,
                          const std::vector<std::string>& fields, const std::vector<SqlValue>& values) {
    // The statement is built before the connection is looked at; runStatement then decides whether
    // it runs.
    return runStatement(connection, BuildInsert(tableName, fields, values));
}

bool Ops::OperationInsert(SqliteConnection* connection, const std::string& tableName,
                          const std::vector<std::string>& fields, const std::vector<std::vector<SqlValue>>& rows) {
    return runStatement(connection, BuildInsert(tableName, fields, rows));
}

bool Ops::OperationUpdate(SqliteConnection* connection, const std::string& tableName,
                          const std::string& fieldForUpdate, const SqlValue& value, const std::string& fieldWhere,
                          LogicOperation logicOper, const std::string& valueWhere) {
    // True means that the statement ran without an error. An update whose condition matches no row
    // also returns true.
    return runStatement(connection, BuildUpdate(tableName, fieldForUpdate, value, fieldWhere, logicOper, valueWhere));
}

} // namespace game
