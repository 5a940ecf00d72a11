#pragma once
#include "progress/ICodable.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Lists of encoded records inside a JSON record.
class CodingHelperBase {
protected:
    // The encoded texts stored under `key`, or nothing when the key is absent; a value that is
    // not a list of texts reads as an empty list (one error line).
    static std::optional<std::vector<std::string>> EncodedTexts(const nlohmann::ordered_json& dictionary,
                                                                const std::string& key);
};

template <typename T>
class CodingHelper : CodingHelperBase {
public:
    template <typename Item>
    static std::vector<std::string> EncodeItemsArray(std::vector<Item>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i.EncodeData());
        return out;
    }
    // Null when the key is absent; the records that decode, in list order.
    static std::optional<std::vector<std::unique_ptr<T>>> DecodeItemsFromDict(const nlohmann::ordered_json& dictionary,
                                                                              const std::string& key) {
        auto texts = EncodedTexts(dictionary, key);
        if (!texts) return std::nullopt;
        return decodeAll(*texts);
    }
    // The same; an absent key gives an empty list.
    static std::vector<std::unique_ptr<T>> DecodeListFromDict(const nlohmann::ordered_json& dictionary,
                                                              const std::string& key) {
        auto texts = EncodedTexts(dictionary, key);
        if (!texts) return {};
        return decodeAll(*texts);
    }

private:
    static std::vector<std::unique_ptr<T>> decodeAll(const std::vector<std::string>& texts) {
        std::vector<std::unique_ptr<T>> out;
        for (auto& t : texts) {
            T fresh;
            if (auto d = fresh.DecodeData(t)) out.push_back(std::move(d));
        }
        return out;
    }
};

} // namespace game
