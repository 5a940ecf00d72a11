/*
 * Builds SQL statements and runs them against a small SQLite file, checking both the text produced
 * and the rows that come back. The first test needs no database; the others share a fixture that
 * makes a fresh five-row Words table and opens it before the test body runs. Operations write
 * their rows into a container passed by the caller, so several tests hand in leftover contents to
 * see them cleared. Captured logs count the error lines a failure costs.
 */
#include "engine/core/Log.h"
#include "support/TestApp.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"
#include "worddb/WordDbFixtures.h"

#include <gtest/gtest.h>

using namespace game;
using Ops = SqliteConnectionOperationsExtension;
using testing_support::TempDir;

namespace {

class SqlBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // The rows get ids 1 to 5 in this order. Later checks lean on their details: 'cat' stands
        // at levels 1 and 2, 'dog' has a NULL description, two values contain a quote, and the
        // levels add up to 1+1+2+2+3 = 9.
        worddb_fixtures::makeDb(dir.file("t.db"),
                                "CREATE TABLE Words(id INTEGER PRIMARY KEY, word TEXT, levelID INTEGER, description TEXT);"
                                "INSERT INTO Words(word, levelID, description) VALUES"
                                " ('cat', 1, 'a pet'), ('dog', 1, NULL), ('cat', 2, 'a lion''s cousin'),"
                                " ('l''eau', 2, 'water'), ('sun', 3, 'a star');");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a connection
        // that did not open.
        ASSERT_TRUE(db.open(dir.file("t.db")));
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    // Declared before db and therefore destroyed after it: the connection goes away first, then
    // the directory that holds its file.
    TempDir dir;
    SqliteConnection db;
};

TEST(SqlStatementText, DocumentedFormsWithValuesAsLiterals) {
    // Fields, operators and values pair up by position, with a connector between neighbouring
    // conditions, so two conditions take exactly one.
    const std::vector<std::string> twoFields{"levelID", "word"};
    const std::vector<LogicOperation> eq2{LogicOperation::EQUALS, LogicOperation::EQUALS};
    struct Case {
        SqlStatement statement;
        const char* text;
    } cases[] = {
        {Ops::BuildBeginTransaction(), "BEGIN TRANSACTION ; "},
        {Ops::BuildCommit(), "COMMIT ; "},
        {Ops::BuildSelectAllTable("Levels"), "SELECT * FROM Levels ; "},
        {Ops::BuildSelect("word", "Dictionary"), "SELECT word FROM Dictionary ; "},
        {Ops::BuildSelect("value", "Settings", "name", LogicOperation::EQUALS, "versionDB"),
         "SELECT value FROM Settings WHERE name  =  'versionDB' ; "},
        {Ops::BuildSelect("word", "Dictionary", "word", LogicOperation::NOT_EQUALS, "it's"),
         "SELECT word FROM Dictionary WHERE word  !=  'it''s' ; "},
        {Ops::BuildSelect("description", "Words", twoFields, eq2, {"7", "d'accord"}, {LogicOperation::AND}),
         "SELECT description FROM Words WHERE levelID  =  '7'  AND   word  =  'd''accord' ; "},
        {Ops::BuildSelectNotNull("description", "Words"), "SELECT * FROM Words WHERE description IS NOT NULL ; "},
        {Ops::BuildSelectMax("id", "Levels"), "SELECT MAX (id) FROM Levels ; "},
        {Ops::BuildSelectSum("stars", "Levels"), "SELECT SUM (stars) FROM Levels ; "},
        {Ops::BuildInsert("Levels", {"id", "name"}, std::vector<SqlValue>{std::int64_t{3}, std::string("o'k")}),
         "INSERT INTO Levels (id, name) VALUES (3, 'o''k') ; "},
        {Ops::BuildInsert("Levels", {"id"},
                          std::vector<std::vector<SqlValue>>{{std::int64_t{1}}, {std::int64_t{2}}}),
         "INSERT INTO Levels (id) VALUES (1)  , (2)   ;  "},
        {Ops::BuildUpdate("Levels", "stars", std::int64_t{2}, "id", LogicOperation::MORE_THAN, "4"),
         "UPDATE Levels SET stars  =  2 WHERE id  >  '4' ; "},
    };
    for (auto& c : cases) {
        // text() is the readable form with the values written in as literals, compared down to the
        // doubled blanks; sql() below is the form that is executed.
        EXPECT_EQ(c.statement.text(), c.text);
        EXPECT_TRUE(c.statement.valid()) << c.text;
        // Values never reach the executed text.
        EXPECT_EQ(c.statement.sql().find('\''), std::string::npos) << c.statement.sql();
    }
    EXPECT_EQ(Ops::Convert(static_cast<LogicOperation>(9)), "STRING FOR LOGIC OPERATION NOT SETTED");
}

TEST_F(SqlBuilderTest, QuotesInValuesMatchLiterallyAndCannotChangeTheStatement) {
    std::vector<std::string> r;
    Ops::OperationSelect(&db, "description", "Words", "word", LogicOperation::EQUALS, "l'eau", r);
    EXPECT_EQ(r, std::vector<std::string>{"water"});
    // A value shaped like an injection is just a word that is not there.
    Ops::OperationSelect(&db, "word", "Words", "word", LogicOperation::EQUALS, "x' OR '1'='1", r);
    // Pasted into the text, the value would make the condition word = 'x' OR '1'='1', which holds
    // for all five rows. An empty result shows it was compared as one string.
    EXPECT_TRUE(r.empty());
    Ops::OperationSelect(&db, "description", "Words", "description", LogicOperation::EQUALS, "a lion's cousin", r);
    EXPECT_EQ(r, std::vector<std::string>{"a lion's cousin"});
}

// The cursor steps after the statement it was given is gone: bound text must not point into it.
TEST_F(SqlBuilderTest, ACursorOutlivesTheTemporaryStatementItWasMadeFrom) {
    const std::string longWord(200, 'q');  // on the heap, not in the string object itself
    ASSERT_TRUE(db.execute(Ops::BuildInsert("Words", {"word", "levelID"}, std::vector<SqlValue>{longWord, std::int64_t{9}})));
    SqlCursor c = db.query(Ops::BuildSelect("levelID", "Words", "word", LogicOperation::EQUALS, longWord));
    std::vector<std::int32_t> levels;
    while (c.next()) levels.push_back(c.getInt(0));
    EXPECT_FALSE(c.failed());
    EXPECT_EQ(levels, std::vector<std::int32_t>{9});
}

// SQLite cannot bind table or column names as parameters. They become part of the SQL text itself,
// so names that are not plain identifiers have to be refused before anything runs.
TEST_F(SqlBuilderTest, NamesThatAreNotIdentifiersAreRefusedWithOneErrorLine) {
    for (const char* bad : {"Words; DROP TABLE Words", "Words--", "", "1abc", "wo rd"}) {
        engine::Log::Capture log;
        std::vector<std::string> r{"stale"};
        Ops::OperationSelect(&db, "word", bad, r);
        EXPECT_TRUE(r.empty()) << bad;
        // Counted before the update below, which is refused for the same name, so the count covers
        // the select alone.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << bad;
        EXPECT_FALSE(Ops::OperationUpdate(&db, bad, "word", std::string("x"), "id", LogicOperation::EQUALS, "1"));
    }
    std::vector<std::int32_t> ids;
    Ops::OperationSelect(&db, "id", "Words", ids);
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(SqlBuilderTest, OneStatementIsPreparedOnceAndReusedForEveryValue) {
    // A baseline, so that statements prepared before this point do not enter the counts.
    const std::size_t before = db.prepareCount();
    std::vector<std::string> r;
    for (const char* w : {"cat", "dog", "sun", "l'eau", "moon", "cat"}) {
        Ops::OperationSelect(&db, "word", "Words", "word", LogicOperation::EQUALS, w, r);
        EXPECT_EQ(r.empty(), std::string(w) == "moon") << w;
    }
    EXPECT_EQ(db.prepareCount() - before, 1u);
    // The cache is keyed by the SQL text: another shape is one more statement.
    Ops::OperationSelect(&db, "description", "Words", "word", LogicOperation::EQUALS, "sun", r);
    EXPECT_EQ(db.prepareCount() - before, 2u);
    EXPECT_EQ(db.cachedStatementCount(), 2u);
}

TEST_F(SqlBuilderTest, ConditionsConnectorsAndNulls) {
    std::vector<std::string> r;
    const std::vector<std::string> fields{"levelID", "word"};
    const std::vector<LogicOperation> eq2{LogicOperation::EQUALS, LogicOperation::EQUALS};
    // The word alone would match rows 1 and 3; the level narrows it to row 3. The level is given
    // as the text "2" and still matches the INTEGER column.
    Ops::OperationSelect(&db, "description", "Words", fields, eq2, {"2", "cat"}, {LogicOperation::AND}, r);
    EXPECT_EQ(r, std::vector<std::string>{"a lion's cousin"});
    Ops::OperationSelect(&db, "word", "Words", fields, eq2, {"3", "dog"}, {LogicOperation::OR}, r);
    EXPECT_EQ(r, (std::vector<std::string>{"dog", "sun"}));
    // Too few conditions for the connectors: nothing runs.
    {
        engine::Log::Capture log;
        // Two fields and operators come with a single value. r still holds the two words from the
        // call before, so the empty check also shows that a refused call clears it.
        Ops::OperationSelect(&db, "word", "Words", fields, eq2, {"3"}, {LogicOperation::OR}, r);
        EXPECT_TRUE(r.empty());
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    }

    StringTable table;
    Ops::OperationSelectAllTable(&db, "Words", table);
    ASSERT_EQ(table.size(), 4u);  // column-major
    EXPECT_EQ(table[1], (std::vector<std::string>{"cat", "dog", "cat", "l'eau", "sun"}));
    // Column 3, row 1 is the description of 'dog'. NULL reads as an empty string, so this form
    // cannot tell it from a stored ''.
    EXPECT_EQ(table[3][1], "");  // NULL cell

    // The statement built for this is SELECT *, yet the result holds just the values of the named
    // column. 'dog' drops out because its description is NULL.
    Ops::OperationSelectNotNull(&db, "description", "Words", r);
    EXPECT_EQ(r, (std::vector<std::string>{"a pet", "a lion's cousin", "water", "a star"}));

    EXPECT_EQ(Ops::OperationSelectMax(&db, "levelID", "Words"), 3);
    EXPECT_EQ(Ops::OperationSelectSum(&db, "levelID", "Words"), 9);
    ASSERT_TRUE(Ops::OperationCustom(&db, "DELETE FROM Words"));
    EXPECT_EQ(Ops::OperationSelectMax(&db, "levelID", "Words"), 0);  // NULL over an empty table
}

TEST_F(SqlBuilderTest, InsertUpdateAndTransactions) {
    ASSERT_TRUE(Ops::OperationBeginTransaction(&db));
    ASSERT_TRUE(Ops::OperationInsert(&db, "Words", {"word", "levelID"},
                                     std::vector<SqlValue>{std::string("o'clock"), std::int64_t{9}}));
    ASSERT_TRUE(Ops::OperationInsert(&db, "Words", {"word", "levelID"},
                                     std::vector<std::vector<SqlValue>>{{std::string("a"), std::int64_t{9}},
                                                                        {std::string("b"), std::int64_t{9}}}));
    // Three rows now have level 9 but the word matches one, so the other two keep the NULL that
    // the inserts left in description.
    ASSERT_TRUE(Ops::OperationUpdate(&db, "Words", "description", std::string("it's late"), "word",
                                     LogicOperation::EQUALS, "o'clock"));
    ASSERT_TRUE(Ops::OperationCommit(&db));
    std::vector<std::string> r;
    Ops::OperationSelect(&db, "description", "Words", "levelID", LogicOperation::EQUALS, "9", r);
    EXPECT_EQ(r, (std::vector<std::string>{"it's late", "", ""}));

    // Statement errors are reported, not thrown; a committed transaction is not open any more.
    engine::Log::Capture log;
    // No transaction is open here, so SQLite rejects the COMMIT. That is the first of the two
    // error lines counted below; the missing table gives the other.
    EXPECT_FALSE(Ops::OperationCommit(&db));
    EXPECT_FALSE(Ops::OperationInsert(&db, "NoSuchTable", {"x"}, std::vector<SqlValue>{std::int64_t{1}}));
    Ops::OperationSelect(&db, "word", "NoSuchTable", r);
    EXPECT_TRUE(r.empty());
    // The missing table fails the insert and the select alike: one line for that kind.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.countContaining("no such table: NoSuchTable"), 1);
}

TEST_F(SqlBuilderTest, NoConnectionOrClosedConnectionRunsNothing) {
    SqliteConnection closed;
    // The cast gives both list elements the same pointer type; with a bare nullptr the type of the
    // list could not be deduced.
    for (SqliteConnection* c : {static_cast<SqliteConnection*>(nullptr), &closed}) {
        engine::Log::Capture log;
        std::vector<std::string> s{"stale"};
        std::vector<std::int32_t> i{1};
        StringTable st{{"stale"}};
        IntTable it{{1}};
        Ops::OperationSelect(c, "word", "Words", s);
        Ops::OperationSelect(c, "id", "Words", "word", LogicOperation::EQUALS, "cat", i);
        Ops::OperationSelectAllTable(c, "Words", st);
        Ops::OperationSelectAllTable(c, "Words", it);
        EXPECT_TRUE(s.empty() && i.empty() && st.empty() && it.empty());
        Ops::OperationSelectNotNull(c, "word", "Words", s);
        Ops::OperationCustom(c, "SELECT 1", i);
        EXPECT_TRUE(s.empty() && i.empty());
        EXPECT_EQ(Ops::OperationSelectMax(c, "id", "Words"), 0);
        EXPECT_EQ(Ops::OperationSelectSum(c, "id", "Words"), 0);
        EXPECT_FALSE(Ops::OperationBeginTransaction(c));
        EXPECT_FALSE(Ops::OperationCustom(c, "DELETE FROM Words"));
        // Having no usable connection is a quiet case: the calls give empty results, 0 or false
        // without an error line, unlike a refused name.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
    db.close();
    std::vector<std::string> r{"stale"};
    Ops::OperationSelect(&db, "word", "Words", r);
    EXPECT_TRUE(r.empty());
}

} // namespace
