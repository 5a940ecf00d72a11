// letterbloom-convert: the level conversion tool. Turns a language's level database into level
// files (one JSON text per level), checking every level on the way.
//
//   letterbloom-convert init-db --db FILE
//   letterbloom-convert convert --db FILE --language ID --out DIR [--daily] [--errors-file FILE] [--log-file FILE] [--quiet]
//   letterbloom-convert create-test-json --out DIR
//   letterbloom-convert dry-run --language ID NEW_LEVEL.json [OLD_LEVEL.json]
//   letterbloom-convert pack --language ID --out DIR [--daily]
//
// Exit codes: 0 done (findings are in the log and in Errors.txt), 1 a file or the database
// could not be used, 2 bad command line.
#include "Converter.h"

#include "backends/headless/HeadlessBackend.h"
#include "content/LevelFilesArchive.h"
#include "core/DictionaryExtensions.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "worddb/DatabaseController.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: letterbloom-convert COMMAND [options]\n"
    "  init-db           --db FILE              open the level database\n"
    "  convert           --db FILE --language ID --out DIR [--errors-file FILE]\n"
    "                                           write the level files of one language into DIR/ID/pack_N/\n"
    "                                           and the report DIR/Errors.txt (or --errors-file)\n"
    "  create-test-json  --out DIR              write the test file DIR/test\n"
    "  dry-run           --language ID NEW.json [OLD.json]\n"
    "                                           check one level file and compare it with another\n"
    "  pack              --language ID --out DIR\n"
    "                                           pack DIR/ID's level files into DIR/ID/levels.pack\n"
    "options:\n"
    "  --daily           convert and pack the daily puzzle's pool (tables DailyLevels, DailyWords;\n"
    "                    files DIR/ID/daily/ID_daily_N.json, archive DIR/ID/daily/levels.pack)\n"
    "  --log-file FILE   also append the log to FILE\n"
    "  --quiet           log to the log file only (errors are still counted in the summary)\n"
    "language ids: en, ru, es, tr, de, fr, it, nl, pt, ja, ko\n";

// An empty string means the option was not given; main() refuses empty values, so the two cannot
// be confused.
struct Options {
    std::string command;
    std::string db, language, out, errorsFile, logFile;
    std::vector<std::string> files;
    bool quiet = false;
    bool daily = false;
};

// Returns the exit code for a bad command line, so callers can write `return usage(...)`. An empty
// reason prints the help text alone.
int usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "letterbloom-convert: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// The lookup has no way to report failure, so the language is turned back into its id and
// compared. An id that does not come back unchanged is rejected.
std::optional<game::SystemLanguage> languageFromId(const std::string& id) {
    game::SystemLanguage language = game::LanguageForIdString(id);
    if (game::LanguageIdStringForType(language) != id) return std::nullopt;
    return language;
}

// The tool's folder and file paths as the converter takes them: the content folder relative to
// the working folder (or absolute), the database as folder plus name.
void setPaths(game::Converter& converter, const Options& o) {
    namespace fs = std::filesystem;
    // With projectDataFolder left empty, Start() takes the output folder as it is. A relative
    // "out" run from /work becomes /work/out instead.
    if (fs::path(o.out).is_absolute() || o.out.empty()) {
        converter.pathToSaveInAssetsFolder = o.out;
    } else {
        converter.projectDataFolder = fs::current_path().string();
        converter.pathToSaveInAssetsFolder = o.out;
    }
    if (!o.db.empty()) {
        fs::path db(o.db);
        // parent_path() drops the separator and Start() does not add one, so it is put back here:
        // "data/en.db" splits into "data/" and "en.db", and a bare "en.db" into an empty folder
        // and "en.db".
        converter.pathToDBFile = db.has_parent_path() ? db.parent_path().string() + "/" : std::string();
        converter.dbFileName = db.filename().string();
    }
    converter.errorsFilePath = o.errorsFile;
}

std::optional<game::LevelData> readLevelFile(const std::string& path) {
    auto text = game::Converter::TryGetJSONLevelStringFromFile(path);
    if (!text) {
        engine::Log::error("letterbloom-convert: cannot read " + path);
        return std::nullopt;
    }
    try {
        auto level = game::LevelData::DecodeData(*text);
        // Decoding can give nothing without throwing. That is logged here, and the empty result is
        // then returned like the other failures.
        if (!level) engine::Log::error("letterbloom-convert: " + path + " is empty");
        return level;
    } catch (const game::RecordReadError& e) {
        engine::Log::error("letterbloom-convert: " + path + " is not a level file: " + e.what());
        return std::nullopt;
    }
}

// Relies on the checks in main(): the command is known, its required options are present, and
// dry-run has at least one file, so files[0] exists.
int run(const Options& o) {
    // Declared before the converter so that it is destroyed after it; the converter holds only a
    // plain pointer to the controller living in this world.
    engine::HeadlessBackend backend;  // the DatabaseController is a component: it needs a world
    auto& controller = backend.world().sceneRoot().addChild("Converter").addComponent<game::DatabaseController>();
    game::Converter converter;
    converter.databaseController = &controller;
    // main() has already rejected ids that do not resolve, so the optional holds a value. Without
    // --language, which init-db and create-test-json allow, the converter keeps its default.
    if (!o.language.empty()) converter.language = *languageFromId(o.language);
    if (o.daily) converter.source = game::Converter::Source::Daily;
    setPaths(converter, o);

    // Handled ahead of the common Start() call because Start() itself performs the dry run, so the
    // levels and the testErrors flag must be set before it.
    if (o.command == "dry-run") {
        auto fresh = readLevelFile(o.files[0]);
        if (!fresh) return 1;
        converter.testErrorsLevelData = *fresh;
        if (o.files.size() > 1) {
            converter.testErrorsOldLevelData = readLevelFile(o.files[1]);
            if (!converter.testErrorsOldLevelData) return 1;
        }
        converter.testErrors = true;
        converter.Start();
        // Findings go to standard output and do not affect the exit code. The "%s" matters: a
        // percent sign in a word would otherwise be read as a format.
        std::printf("%s", converter.ErrorText().c_str());
        return 0;
    }

    // The remaining commands use the paths or the language id computed here, so none of them may
    // move above this call.
    converter.Start();
    if (o.command == "init-db") {
        if (!converter.ButtonInitDB()) return 1;
        std::printf("opened %s\n", converter.TotalPathForDB().c_str());
        return 0;
    }
    if (o.command == "create-test-json") return converter.ButtonCreateTestJSONFile() ? 0 : 1;
    if (o.command == "pack") {
        // The same folder Convert() writes to, so packing works from files already on disk and
        // does not open the database.
        std::string folder = engine::Files::join(converter.CommonPathForSaveLevels(), converter.LanguageId());
        if (o.daily) folder = engine::Files::join(folder, game::LevelFilesArchive::kDailyFolderName);
        // This list serves only the count in the message; Write is given the folder, not the list.
        auto files = game::LevelFilesArchive::ListLevelFiles(folder);
        if (!game::LevelFilesArchive::Write(folder, engine::Files::join(folder, game::LevelFilesArchive::kFileName)))
            return 1;
        std::printf("packed %zu level files of %s\n", files.size(), folder.c_str());
        return 0;
    }
    // convert
    if (!converter.ButtonInitDB()) return 1;
    // Has to exist before the conversion starts, since its count of errors goes into the summary.
    // Errors logged while opening the database come earlier and are not part of it.
    engine::Log::Capture capture;
    // The result is kept rather than returned at once, so the summary is printed even when a file
    // could not be written.
    bool ok = converter.ButtonConvert();
    // The first number leaves out refused levels. The last one counts logged errors, so it also
    // includes failed file writes, which do not reach Errors.txt.
    std::printf("%s: %d levels checked, %d files written, %d error lines\n", converter.LanguageId().c_str(),
                converter.ConvertedLevelsCount(), converter.WrittenLevelsCount(),
                capture.count(engine::LogLevel::Error));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc < 2) return usage("");
    o.command = argv[1];
    if (o.command == "--help" || o.command == "-h" || o.command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::vector<std::string> commands{"init-db", "convert", "create-test-json", "dry-run", "pack"};
    if (std::find(commands.begin(), commands.end(), o.command) == commands.end())
        return usage("unknown command '" + o.command + "'");
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` past the value, so the loop does not see it again as an argument. The next
        // argument is taken whatever it looks like: in `--db --quiet` the database is named
        // "--quiet". A missing or empty value gives false.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        bool ok = true;
        if (a == "--db") ok = value(o.db);
        else if (a == "--language") ok = value(o.language);
        else if (a == "--out") ok = value(o.out);
        else if (a == "--errors-file") ok = value(o.errorsFile);
        else if (a == "--log-file") ok = value(o.logFile);
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--daily") o.daily = true;
        else if (a.rfind("--", 0) == 0) return usage("unknown option '" + a + "'");
        else o.files.push_back(a);
        if (!ok) return usage(a + " needs a value");
    }
    if (!o.language.empty() && !languageFromId(o.language)) return usage("'" + o.language + "' is not a language id");
    // Only missing options are refused. One that a command has no use for, such as --db with pack,
    // is accepted and has no effect.
    bool needsDb = o.command == "init-db" || o.command == "convert";
    bool needsLanguage = o.command == "convert" || o.command == "dry-run" || o.command == "pack";
    bool needsOut = o.command == "convert" || o.command == "create-test-json" || o.command == "pack";
    if (needsDb && o.db.empty()) return usage(o.command + " needs --db");
    if (needsLanguage && o.language.empty()) return usage(o.command + " needs --language");
    if (needsOut && o.out.empty()) return usage(o.command + " needs --out");
    // For dry-run the second file is the old level to compare with. The other commands take no
    // bare arguments, so a stray word stops the run instead of being ignored.
    if (o.command == "dry-run" ? (o.files.empty() || o.files.size() > 2) : !o.files.empty())
        return usage(o.command == "dry-run" ? "dry-run takes one or two level files" : "unexpected argument");

    // A log file that cannot be opened is only a warning: the command still runs and its exit code
    // is not changed.
    if (!o.logFile.empty() && !engine::Log::openFile(o.logFile))
        std::fprintf(stderr, "letterbloom-convert: cannot open the log file %s\n", o.logFile.c_str());
    if (o.quiet) engine::Log::setEchoToStderr(false);
    int rc = run(o);
    // Closed only after run() has returned, so that everything it logs can still reach the file.
    engine::Log::closeFile();
    return rc;
}
