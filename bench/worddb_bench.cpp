// The word database's two lookups on a database of realistic size: IsExist (goal: median under
// 3 µs) and a level's descriptions (goal: under 200 µs for 15 words).
//
// The database is made here (150,000 dictionary words, 40 packs of 45 levels with 15 words
// each, indexed as the generator indexes them), so the figures do not depend on the build's
// content; LETTERBLOOM_BENCH_WORDDB=<words_xx.db> measures a copy of a real one instead. The
// calls are the manager's own, on an open controller.
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqlStatement.h"
#include "worddb/SqliteConnection.h"
#include "worddb/WordsDatabaseManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDictionaryWords = 150000;
constexpr int kLevels = 40 * 45;
constexpr int kWordsPerLevel = 15;

// Takes one draw from `rng` per letter, so the result depends on all draws made before it. Words
// can repeat: there are only 26^3 = 17576 of three letters, and about 25,000 of that length are
// asked for.
std::string syntheticWord(std::mt19937& rng, int length) {
    static const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
    std::string w;
    for (int i = 0; i < length; ++i) w += kLetters[rng() % 26];
    return w;
}

// Creates the database file and, beside it, the words the benches ask for. The two must agree:
// probes and level words are taken from the same rows that went into the file.
struct Fixture {
    std::string dir;
    std::string path;
    std::vector<std::string> probes;                    // half in the dictionary, half not
    std::vector<std::vector<std::string>> levelWords;  // per level id - 1

    Fixture() {
        dir = (std::filesystem::temp_directory_path() / "letterbloom-worddb-bench").string();
        std::filesystem::create_directories(dir);
        path = dir + "/words_en.db";
        // A file left by a run that was cut short would already hold the tables, and CREATE TABLE
        // would fail on it.
        std::filesystem::remove(path);
        // A variable that is set but empty counts as not set.
        if (const char* real = std::getenv("LETTERBLOOM_BENCH_WORDDB"); real && *real) {
            loadReal(real);
            return;
        }
        // The fixed seed gives the same words and probes in each run, so figures from different
        // runs can be compared.
        std::mt19937 rng(7);
        game::SqliteConnection c;
        c.open(path, game::SqliteOpenMode::CreateFile);
        // BEGIN stays open until the COMMIT below, so the inserts share one transaction instead of
        // paying for one each. With the journal off SQLite cannot roll back, which is acceptable
        // for a file that is rebuilt at the next start.
        c.executeScript(
            "PRAGMA journal_mode=OFF;"
            "CREATE TABLE Words (id INTEGER PRIMARY KEY, word TEXT, levelID INTEGER, description TEXT);"
            "CREATE TABLE Dictionary (id INTEGER PRIMARY KEY, word TEXT);"
            "CREATE TABLE Settings (name TEXT PRIMARY KEY, value TEXT);"
            "INSERT INTO Settings VALUES ('versionDB', '1.0.0');"
            "BEGIN;");
        std::vector<std::string> dictionary;
        // 3 + (0 to 5) gives lengths from 3 to 8. The probes below rely on no dictionary word
        // having nine letters.
        for (int i = 0; i < kDictionaryWords; ++i) dictionary.push_back(syntheticWord(rng, 3 + static_cast<int>(rng() % 6)));
        std::string sql;
        for (std::size_t i = 0; i < dictionary.size(); ++i) {
            // Plain quotes are enough here because the words consist of the letters a to z only.
            sql += "INSERT INTO Dictionary (word) VALUES ('" + dictionary[i] + "');";
            // Sends the statements in batches of 5000, first at i = 4999. 150,000 words make
            // exactly 30 batches, so the call after the loop has text left only if the count stops
            // being a multiple of 5000.
            if (i % 5000 == 4999) {
                c.executeScript(sql);
                sql.clear();
            }
        }
        c.executeScript(sql);
        sql.clear();
        for (int level = 1; level <= kLevels; ++level) {
            std::vector<std::string> words;
            for (int k = 0; k < kWordsPerLevel; ++k) {
                // Drawn with replacement, so a level may hold the same word twice.
                words.push_back(dictionary[rng() % dictionary.size()]);
                sql += "INSERT INTO Words (word, levelID, description) VALUES ('" + words.back() + "', " +
                       std::to_string(level) + ", 'A clue of about the usual length for a word in a level.');";
            }
            // Levels count from 1 and are added in order, so level n lands at index n - 1.
            levelWords.push_back(words);
            if (level % 100 == 0) {
                c.executeScript(sql);
                sql.clear();
            }
        }
        c.executeScript(sql);
        // The indexes are made once the rows are in, which is cheaper than updating them with each
        // insert.
        c.executeScript("COMMIT;"
                        "CREATE INDEX Words_level_word ON Words (levelID, word);"
                        "CREATE INDEX Dictionary_word ON Dictionary (word);");
        // Odd probes are dictionary words. Even ones have nine letters, one more than the longest
        // dictionary word, so they are certain to be absent.
        for (int i = 0; i < 1000; ++i)
            probes.push_back(i % 2 ? dictionary[rng() % dictionary.size()] : syntheticWord(rng, 9));
    }
    // A copy of a real word database: every 300th dictionary word and as many non-words as
    // probes, and each level's own words.
    void loadReal(const std::string& source) {
        // The benches work on the copy, so the source file is only read.
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        game::SqliteConnection c;
        c.open(path, game::SqliteOpenMode::ReadOnly);
        std::mt19937 rng(7);
        // Picks by id, so 150,000 consecutive ids would give 500 words, and 1000 probes with the
        // made-up ones. Nine random letters are very unlikely, though not certain, to be missing
        // from a real dictionary.
        auto words = c.query(game::SqlStatement::Verbatim("SELECT word FROM Dictionary WHERE id % 300 = 0"));
        while (words.next()) {
            probes.push_back(words.getText(0));
            probes.push_back(syntheticWord(rng, 9));
        }
        auto rows = c.query(game::SqlStatement::Verbatim("SELECT levelID, word FROM Words ORDER BY levelID"));
        while (rows.next()) {
            const auto level = static_cast<std::size_t>(rows.getInt(0));
            // Level 0 has no slot: level - 1 would wrap round to a huge index.
            if (level == 0) continue;
            // Gaps in the ids become empty lists: with levels 1 and 4 only, the vector has four
            // entries and the middle two are empty.
            if (levelWords.size() < level) levelWords.resize(level);
            levelWords[level - 1].push_back(rows.getText(1));
        }
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Built at the first call and shared by both benchmarks. They call it before their timed loops, so
// the cost of making the database is not in the figures.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Creates the manager's object in an empty headless world and opens the fixture's file on its
// controller, without the game's startup. The order matters: PrepareConnection is handed the
// connection that the open has set up.
struct OpenManager {
    engine::HeadlessBackend backend;
    game::WordsDatabaseManager* manager = nullptr;
    OpenManager() {
        engine::Log::setEchoToStderr(false);
        engine::Node& n = game::WordsDatabaseManager::CreateObject(backend.world().sceneRoot());
        manager = n.getComponent<game::WordsDatabaseManager>();
        n.getComponent<game::DatabaseController>()->OpenFromCustomLocation(fixture().path);
        game::WordsDatabaseManager::PrepareConnection(n.getComponent<game::DatabaseController>()->Connection());
    }
};

// Partly reorders `v` to bring the middle value into place. An even count gives the upper of the
// two middle values: {4, 1, 3, 2} returns 3. The result is in the unit of the samples, and
// BM_LevelDescriptions passes microseconds.
double medianNs(std::vector<double>& v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_IsExist(benchmark::State& state) {
    Fixture& f = fixture();
    OpenManager open;
    std::vector<double> samples;
    // Room for 1,048,576 samples. The loop stops recording at the capacity, so the vector does not
    // reallocate between measurements and memory stays bounded in long runs.
    samples.reserve(1 << 20);
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        // Each call is timed separately because a median needs single samples, while the library
        // reports time per iteration. The sample includes the small cost of reading the clock.
        const auto t0 = std::chrono::steady_clock::now();
        bool e = open.manager->IsExist(f.probes[i++ % f.probes.size()]);
        const auto t1 = std::chrono::steady_clock::now();
        found += e;
        if (samples.size() < samples.capacity()) samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(found);
    state.counters["median_ns"] = medianNs(samples);
}
BENCHMARK(BM_IsExist);

void BM_LevelDescriptions(benchmark::State& state) {
    Fixture& f = fixture();
    OpenManager open;
    std::vector<double> samples;
    std::size_t level = 0;
    for (auto _ : state) {
        // Walks through the levels and starts over after the last. `id` is the index into
        // levelWords; the database's level is one higher, hence id + 1 in the call.
        const auto id = static_cast<std::int32_t>(level % f.levelWords.size());
        const auto t0 = std::chrono::steady_clock::now();
        auto d = open.manager->GetWordDescriptionsDictionary(id + 1, f.levelWords[static_cast<std::size_t>(id)]);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(d);
        samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++level;
    }
    state.counters["median_us"] = medianNs(samples);
    // medianNs has reordered the samples by now, which makes no difference to a maximum.
    state.counters["max_us"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}
BENCHMARK(BM_LevelDescriptions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
