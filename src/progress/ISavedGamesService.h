#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Named text records kept by a saved-games store, listed, read back and deleted. Callbacks may
// run before the call returns; each is called once unless a service says otherwise.
class ISavedGamesService {
public:
    virtual ~ISavedGamesService() = default;
    // The texts of every saved game, in the store's order; one that fails to load is "".
    virtual void LoadAllGamesFromCloud(std::function<void(std::vector<std::string>)> callback) = 0;
    virtual void DeleteGame(const std::string& name, std::function<void(bool)> callback) = 0;
    virtual void SaveGame(const std::string& name, const std::string& gameDataString,
                          std::function<void(bool)> callback) = 0;
};

// A stand-in that keeps its games in a list: listing fills it with five copies of one sample
// record, deleting drops the first, saving does nothing and never answers.
class SavedGamesServiceDummy final : public ISavedGamesService {
public:
    static constexpr const char* kSampleRecord = "%7B%22hints%22%3A10%2C%22note%22%3A%22sample%20saved%20game%22%7D";
    void LoadAllGamesFromCloud(std::function<void(std::vector<std::string>)> callback) override;
    void DeleteGame(const std::string& name, std::function<void(bool)> callback) override;
    void SaveGame(const std::string& name, const std::string& gameDataString,
                  std::function<void(bool)> callback) override;

    std::vector<std::string> dummyGames;
};

} // namespace game
