/*
 * Checks how player data, preferences and small text files are stored and read back, together with
 * the Base64 and encryption helpers. The fixture gives the player tests an app and a fixed device
 * name, because that name is part of the saved text. LoadData both fills a PlayerDataProvider and
 * writes its file, which the tests then decode from Base64 and parse to compare. The later tests
 * use no fixture and create a TestApp only where preferences or files are touched.
 */
#include "core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "progress/CryptographyUtils.h"
#include "progress/PersistentDataService.h"
#include "progress/PlayerDataProvider.h"
#include "progress/PlayerPrefsHelper.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using namespace game;
using testing_support::TestApp;

namespace {
struct PlayerFixture : ::testing::Test {
    TestApp app;
    void SetUp() override { engine::DeviceInfo::setDeviceModelForTests("Pixel Test"); }
    std::string fileText() { return engine::Files::readText(PlayerDataProvider::FilePath()).value_or(""); }
    // Dereferences the decoded text unchecked, so the file must already hold valid Base64.
    // ordered_json keeps the keys in file order, which lets a test compare the whole dump.
    nlohmann::ordered_json fileJson() { return nlohmann::ordered_json::parse(*Base64Decode(fileText())); }
};
} // namespace

TEST_F(PlayerFixture, FirstStartWritesDefaultsWithTheConfiguredHints) {
    PlayerDataProvider p;
    EXPECT_TRUE(p.playerDataNotExist());
    // The second argument is the hint count for a player without stored hints; it comes back as
    // "hints":10 below.
    p.LoadData(false, 10);
    EXPECT_FALSE(p.playerDataNotExist());
    // Base64 text, not JSON, despite the name.
    EXPECT_TRUE(nlohmann::json::parse(fileText(), nullptr, false).is_discarded());
    EXPECT_EQ(fileJson().dump(),
              R"({"deviceName":"Pixel Test","hints":10,"scores":0,"additionalWordsFoundedCount":0,"disableAds":false})");
    std::string first = fileText();
    p.SaveData();
    EXPECT_EQ(fileText(), first) << "saving twice without changes writes the same text";
}

TEST_F(PlayerFixture, MissingKeysReadAsDefaultsAndAreWrittenBack) {
    // Three of the five known keys are missing and "x" is unknown. The stored 4 hints win over the
    // 10 passed to LoadData.
    engine::Files::writeTextAtomic(PlayerDataProvider::FilePath(), Base64Encode(R"({"hints":4,"scores":99,"x":1})"));
    PlayerDataProvider p;
    p.LoadData(false, 10);
    EXPECT_EQ(p.GetPlayerData().Hints(), 4);
    EXPECT_EQ(p.GetPlayerData().Scores(), 99);
    EXPECT_EQ(p.GetPlayerData().AdditionalWordsFoundedCount(), 0);
    EXPECT_FALSE(p.GetPlayerData().DisableAds());
    auto j = fileJson();
    // Loading has already rewritten the file: the five known keys are there and the unknown one is
    // gone, so keys outside the record do not survive a load.
    EXPECT_EQ(j.size(), 5u);
    EXPECT_FALSE(j.contains("x"));
}

TEST_F(PlayerFixture, ADamagedFileFallsBackToDefaultsWithOneErrorLine) {
    // The texts fail at different steps. The last one decodes and parses, yet is refused because
    // the record must be an object, not an array.
    for (const char* bad : {"", "not base64!", "AAAA", "WzEsMl0=" /* [1,2] */}) {
        engine::Files::writeTextAtomic(PlayerDataProvider::FilePath(), bad);
        // Created inside the loop, so the count of one error applies to this text alone.
        engine::Log::Capture log;
        PlayerDataProvider p;
        p.LoadData(false, 7);
        EXPECT_EQ(p.GetPlayerData().Hints(), 7) << bad;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << bad;
        EXPECT_EQ(fileJson()["hints"], 7) << "saved again";
    }
}

TEST_F(PlayerFixture, LegacyDataIsUsedOnlyWithoutAFile) {
    // The legacy keys differ from the names in the file: hiddenAndHardWordsCnt feeds the
    // additional words count, and adsShow "1" turns ads off.
    std::map<std::string, std::string> legacy{{"hints", "12"}, {"scores", "x"}, {"hiddenAndHardWordsCnt", "5"}, {"adsShow", "1"}};
    auto reader = [&](std::string_view k) -> std::optional<std::string> {
        auto it = legacy.find(std::string(k));
        return it == legacy.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    PlayerDataProvider p;
    // The legacy 12 hints take the place of the default 10, and one unreadable value does not
    // discard the others.
    p.LoadData(true, 10, reader);
    EXPECT_EQ(p.GetPlayerData().Hints(), 12);
    EXPECT_EQ(p.GetPlayerData().Scores(), 0) << "unparsable legacy value";
    EXPECT_EQ(p.GetPlayerData().AdditionalWordsFoundedCount(), 5);
    EXPECT_TRUE(p.GetPlayerData().DisableAds());
}

TEST(PlayerData, ModifyNeverGoesBelowZero) {
    PlayerData d;
    d.hints = 3;
    // 3 - 5 would be -2, so the result is held at 0.
    d.ModifyHints(-5);
    EXPECT_EQ(d.Hints(), 0);
    d.ModifyScores(7);
    EXPECT_EQ(d.Scores(), 7);
    d.ModifyAdditionalWordsFoundedCount(-1);
    EXPECT_EQ(d.AdditionalWordsFoundedCount(), 0);
    // The record keeps the opposite flag, so enabling with false stores true in disableAds.
    d.SetEnableAds(false);
    EXPECT_TRUE(d.DisableAds());
}

TEST(PlayerPrefsHelper, BooleansAndDates) {
    TestApp app;
    engine::Prefs::setInt("b", 2);
    // A stored value hides the default even when it is not 1: here 2 reads as false although the
    // default is true.
    EXPECT_FALSE(PlayerPrefsHelper::GetBool("b", true));
    PlayerPrefsHelper::SetBool("b", true);
    EXPECT_EQ(engine::Prefs::getInt("b"), 1);
    EXPECT_TRUE(PlayerPrefsHelper::GetBool("missing", true));
    // The fields run from year to second, but the stored text puts the month first and pads to two
    // digits, so 2026, 3, 7 becomes 03/07/2026.
    DateTime d{2026, 3, 7, 9, 5, 1};
    PlayerPrefsHelper::SetDateTime("d", d);
    EXPECT_EQ(engine::Prefs::getString("d"), "03/07/2026 09:05:01");
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("d", {}), d);
    DateTime fallback{2000, 1, 1};
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("none", fallback), fallback);
    // The text has the right shape but month 13, day 45 and hour 99 are out of range, so the whole
    // value is refused in favour of the fallback.
    engine::Prefs::setString("bad", "13/45/2020 99:00:00");
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("bad", fallback), fallback);
}

TEST(PersistentDataService, NewFilesGetALineTerminatorExistingOnesExactlyTheText) {
    TestApp app;
    PersistentDataStore::WriteTextToFile("abc", "rec.txt");
    EXPECT_EQ(*PersistentDataStore::ReadTextFromFile("rec.txt"), "abc\n");
    // The second write replaces the text and does not append. Only the write that created the file
    // added "\n", so the exact content depends on whether the file was there before.
    PersistentDataStore::WriteTextToFile("xyz", "rec.txt");
    EXPECT_EQ(*PersistentDataStore::ReadTextFromFile("rec.txt"), "xyz");
    EXPECT_EQ(PersistentDataStore::GetUserDataPath(""), "");
    EXPECT_FALSE(PersistentDataStore::ReadTextFromFile("nothing.txt"));
    PersistentDataStore::Save(DataLocation::PlayerPreferences, "pref", "t");
    EXPECT_EQ(PersistentDataStore::Load(DataLocation::PlayerPreferences, "pref"), "t");
    PersistentDataStore::Delete(DataLocation::File, "rec.txt");
    EXPECT_FALSE(PersistentDataStore::ReadTextFromFile("rec.txt"));
}

TEST(CryptographyUtils, RoundTripNonceAndDigest) {
    std::string key = "0123456789abcdef";
    // The Cyrillic letters take two bytes each in UTF-8, so the text is 12 + 7 = 19 bytes and has
    // to be padded to 32, two blocks of 16.
    std::string enc = CryptographyUtils::Encrypt("Привет, word!", key);
    EXPECT_EQ(CryptographyUtils::Decrypt(enc, key), "Привет, word!");
    // Known answer: AES-128-ECB of an empty text is one block of padding.
    EXPECT_EQ(CryptographyUtils::Encrypt("", "0000000000000000").size(), 24u);
    // The two calls below fail on purpose, so their log output is kept off stderr. The switch is
    // static and must be turned on again for the tests that follow.
    engine::Log::setEchoToStderr(false);
    // A wrong key and a key of the wrong length both end in an empty string, not an exception.
    // Callers therefore cannot tell a failure from an empty text by the result alone.
    EXPECT_EQ(CryptographyUtils::Decrypt(enc, "fedcba9876543210"), "");
    EXPECT_EQ(CryptographyUtils::Encrypt("x", "short"), "");
    engine::Log::setEchoToStderr(true);
    EXPECT_THROW(
        {
            try {
                CryptographyUtils::GenerateRandomNonceString(0);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
                // Thrown again after the message check, because EXPECT_THROW has to see the
                // exception leave the block.
                throw;
            }
        },
        std::invalid_argument);
    // The length makes the check for 'W' meaningful: if it were one of 64 equally likely
    // characters, 500 draws would miss it only about once in 2600 runs.
    std::string nonce = CryptographyUtils::GenerateRandomNonceString(500);
    EXPECT_EQ(nonce.size(), 500u);
    EXPECT_EQ(nonce.find('W'), std::string::npos);
    EXPECT_EQ(CryptographyUtils::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, RoundTripsAndRejectsBadText) {
    // Lengths 0 to 4 cover the different amounts of padding. The last string is given its length
    // because the zero byte would otherwise end it at once.
    for (const std::string& s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(*Base64Decode(Base64Encode(s)), s);
    }
    EXPECT_EQ(Base64Encode("Man"), "TWFu");
    // In order: a length that is not a multiple of four, data after padding, padding alone, a
    // single data character (6 bits, less than a byte), and a character outside the alphabet.
    for (const char* bad : {"abc", "ab=c", "====", "A===", "ab$d"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}
