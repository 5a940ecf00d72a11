#pragma once
#include <memory>
#include <string>

namespace game {

// A record that turns itself into one text and back.
template <typename T>
class ICodable {
public:
    virtual ~ICodable() = default;
    virtual std::string EncodeData() = 0;
    // A filled record, or null when the text does not decode.
    virtual std::unique_ptr<T> DecodeData(const std::string& encodedDataString) = 0;
};

} // namespace game
