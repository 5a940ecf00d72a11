#pragma once
// A speech output that writes down what it is told, in order: "[<language>] <text>" for each
// utterance and "(cancel)" for each interruption. The record outlives the output, which the
// screen reader owns.
#include "engine/platform/SpeechOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct SpeechRecord {
    std::vector<std::string> events;
    bool ready = true;  // false: the output is still connecting

    // The utterances alone.
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e != "(cancel)") out.push_back(e);
        return out;
    }
};

class RecordingSpeechOutput final : public engine::SpeechOutput {
public:
    explicit RecordingSpeechOutput(std::shared_ptr<SpeechRecord> record) : record_(std::move(record)) {}
    void speak(const std::string& text, const std::string& language) override {
        record_->events.push_back("[" + language + "] " + text);
    }
    void cancel() override { record_->events.push_back("(cancel)"); }
    bool ready() const override { return record_->ready; }

private:
    std::shared_ptr<SpeechRecord> record_;
};

} // namespace testing_support
