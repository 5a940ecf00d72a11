/*
 * Lays the score and hint entries of a configuration record over the values the object already
 * holds, and works out what a found word is worth. A partial list changes only the conditions it
 * names. Bad entries go to the reader's problem list and do not stop the rest of the read.
 */
#include "content/AppEconomicsData.h"

#include "content/ConfigFieldReader.h"
#include "content/Utf8Text.h"
#include "core/DictionaryExtensions.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

template <typename E>
std::map<E, std::int32_t> readEnumIntPairs(ConfigFieldReader& r, const char* key) {
    std::map<E, std::int32_t> out;
    r.ForEach(key, [&](const Json& e, const std::string& where) {
        if (!e.is_object() || !e.contains("key") || !e.contains("value")) {
            r.Problems().push_back(where + ": not a {\"key\", \"value\"} pair");
            return;
        }
        // A list of its own shows whether this one entry read well; the shared one may already
        // hold problems from earlier fields.
        std::vector<std::string> local;
        ConfigFieldReader pair(e, where, local);
        std::optional<E> k;
        E probe{};
        pair.Enum("key", probe);
        if (local.empty()) k = probe;
        std::int32_t value = 0;
        pair.Int("value", value);
        if (!local.empty() || !k) {
            r.Problems().insert(r.Problems().end(), local.begin(), local.end());
            return;
        }
        // emplace leaves an existing key alone, which is what keeps the first of two entries.
        if (!out.emplace(*k, value).second)
            r.Problems().push_back(where + ": '" + std::string(enumName(*k)) + "' appears twice; the first is kept");
    });
    return out;
}

} // namespace

std::int32_t AppEconomicsData::GetScoresFor(std::string_view word, ScoreReceivedConditionType condition,
                                            bool forEachLetter) const {
    auto it = numberOfScoresDictionary.find(condition);
    if (it == numberOfScoresDictionary.end()) return 0;
    // With the default 5 for WordInTask, a four-character word gives 4 * 5 = 20 per letter, or a
    // flat 5 otherwise.
    return forEachLetter ? it->second * static_cast<std::int32_t>(Utf8Text::CharacterCount(word)) : it->second;
}

void AppEconomicsData::FillDataFrom(ConfigFieldReader& r) {
    r.Int("leftToFindWordsCountForOpenNextLevel", leftToFindWordsCountForOpenNextLevel);
    // Entry by entry over the shipped values: a file that lacks one (or does not read) keeps
    // its default, never a zero.
    for (auto& [condition, value] : readEnumIntPairs<ScoreReceivedConditionType>(r, "numberOfScoresDictionary"))
        numberOfScoresDictionary[condition] = value;
    auto hints = readEnumIntPairs<HintReceivedConditionType>(r, "numberOfHintsDictionary");
    // A record without the list passes silently. A list that is there but lacks a member is noted,
    // and an entry dropped above as bad counts as lacking.
    for (auto& [name, member] : EnumInfo<HintReceivedConditionType>::members)
        if (r.Find("numberOfHintsDictionary") && !hints.count(member))
            r.Note("numberOfHintsDictionary", "no entry for " + std::string(name) + "; the default is kept");
    for (auto& [condition, value] : hints) numberOfHintsDictionary[condition] = value;
}

} // namespace game
