#pragma once
#include "worddb/SqlStatement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class SqliteConnection;

// Column-major results: element [c][r] is column c of row r.
using StringTable = std::vector<std::vector<std::string>>;
using IntTable = std::vector<std::vector<std::int32_t>>;

// The statement builder: assembles a statement from keywords, names and values, runs it on an
// open connection and reads the rows into plain lists. Every operation first checks that the
// connection is given and open; if not it runs nothing and returns empty lists (out lists are
// always cleared first) or 0.
//
// Values are bound as parameters, never spliced into the SQL; table and column names must be
// plain identifiers. The builder's text form (BuildSelect... below) is what the logs show.
//
// Failures: readers log the SQLite error and return the rows read before it; operations
// without rows log it and return false. Nothing throws.
class SqliteConnectionOperationsExtension {
public:
    static bool OperationBeginTransaction(SqliteConnection* connection);
    static bool OperationCommit(SqliteConnection* connection);

    // `sql` is the code's own text (a constant, never built from input); values go in `parameters`.
    static bool OperationCustom(SqliteConnection* connection, const std::string& sql);
    static bool OperationCustom(SqliteConnection* connection, const std::string& sql,
                                const std::vector<SqlValue>& parameters);
    // Runs the query once and reads the first column of every row.
    static void OperationCustom(SqliteConnection* connection, const std::string& sql, std::vector<std::int32_t>& result,
                                const std::vector<SqlValue>& parameters = {});
    static void OperationCustom(SqliteConnection* connection, const std::string& sql, std::vector<std::string>& result,
                                const std::vector<SqlValue>& parameters = {});

    static void OperationSelectAllTable(SqliteConnection* connection, const std::string& fromTableName,
                                        StringTable& result);
    static void OperationSelectAllTable(SqliteConnection* connection, const std::string& fromTableName,
                                        IntTable& result);

    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, std::vector<std::string>& result);
    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, std::vector<std::int32_t>& result);
    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, const std::string& fieldWhere,
                                LogicOperation logicOper, const std::string& valueWhere,
                                std::vector<std::string>& result);
    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, const std::string& fieldWhere,
                                LogicOperation logicOper, const std::string& valueWhere,
                                std::vector<std::int32_t>& result);
    // n connectors in `operations1` join n + 1 conditions, strictly left to right, without
    // parentheses; the three condition lists need at least n + 1 entries (else nothing runs).
    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, const std::vector<std::string>& fieldWhere,
                                const std::vector<LogicOperation>& operations, const std::vector<std::string>& valueWhere,
                                const std::vector<LogicOperation>& operations1, std::vector<std::string>& result);
    static void OperationSelect(SqliteConnection* connection, const std::string& field,
                                const std::string& fromTableName, const std::vector<std::string>& fieldWhere,
                                const std::vector<LogicOperation>& operations, const std::vector<std::string>& valueWhere,
                                const std::vector<LogicOperation>& operations1, std::vector<std::int32_t>& result);

    // The column `field` of the rows where it is not NULL.
    static void OperationSelectNotNull(SqliteConnection* connection, const std::string& field,
                                       const std::string& fromTableName, std::vector<std::string>& result);
    // 0 when the connection is not open, the table is empty or the query fails.
    static std::int32_t OperationSelectMax(SqliteConnection* connection, const std::string& field,
                                           const std::string& tableName);
    static std::int32_t OperationSelectSum(SqliteConnection* connection, const std::string& field,
                                           const std::string& tableName);

    // One row; `fields` are column names, `values` are bound.
    static bool OperationInsert(SqliteConnection* connection, const std::string& tableName,
                                const std::vector<std::string>& fields, const std::vector<SqlValue>& values);
    // Several rows in one statement.
    static bool OperationInsert(SqliteConnection* connection, const std::string& tableName,
                                const std::vector<std::string>& fields, const std::vector<std::vector<SqlValue>>& rows);
    static bool OperationUpdate(SqliteConnection* connection, const std::string& tableName,
                                const std::string& fieldForUpdate, const SqlValue& value, const std::string& fieldWhere,
                                LogicOperation logicOper, const std::string& valueWhere);

    // The statements the operations run (their text() is the documented form).
    static SqlStatement BuildBeginTransaction();
    static SqlStatement BuildCommit();
    static SqlStatement BuildSelectAllTable(const std::string& fromTableName);
    static SqlStatement BuildSelect(const std::string& field, const std::string& fromTableName);
    static SqlStatement BuildSelect(const std::string& field, const std::string& fromTableName,
                                    const std::string& fieldWhere, LogicOperation logicOper,
                                    const std::string& valueWhere);
    static SqlStatement BuildSelect(const std::string& field, const std::string& fromTableName,
                                    const std::vector<std::string>& fieldWhere,
                                    const std::vector<LogicOperation>& operations,
                                    const std::vector<std::string>& valueWhere,
                                    const std::vector<LogicOperation>& operations1);
    static SqlStatement BuildSelectNotNull(const std::string& field, const std::string& fromTableName);
    static SqlStatement BuildSelectMax(const std::string& field, const std::string& tableName);
    static SqlStatement BuildSelectSum(const std::string& field, const std::string& tableName);
    static SqlStatement BuildInsert(const std::string& tableName, const std::vector<std::string>& fields,
                                    const std::vector<SqlValue>& values);
    static SqlStatement BuildInsert(const std::string& tableName, const std::vector<std::string>& fields,
                                    const std::vector<std::vector<SqlValue>>& rows);
    static SqlStatement BuildUpdate(const std::string& tableName, const std::string& fieldForUpdate,
                                    const SqlValue& value, const std::string& fieldWhere, LogicOperation logicOper,
                                    const std::string& valueWhere);

    // The operator text of a logic operation.
    static std::string Convert(LogicOperation logicOperation);

    // Readers: run `statement` as a query and read its rows in order.
    static std::vector<std::int32_t> intResultFromCommand(SqliteConnection& connection, const SqlStatement& statement);
    static std::vector<std::string> stringResultFromCommand(SqliteConnection& connection,
                                                            const SqlStatement& statement);
    // NULL cells read as "".
    static StringTable allStringResultFromCommand(SqliteConnection& connection, const SqlStatement& statement);
    static IntTable allIntResultFromCommand(SqliteConnection& connection, const SqlStatement& statement);
    // The column named `fieldNameNotNum`, rows with NULL there left out.
    static std::vector<std::string> stringResultFromCommandWithoutNULLValues(SqliteConnection& connection,
                                                                             const SqlStatement& statement,
                                                                             const std::string& fieldNameNotNum);
};

} // namespace game
