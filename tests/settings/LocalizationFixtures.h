#pragma once
// Strings files in a packaged folder of the test's own, and a way to run a routine to its end.
#include "engine/core/Files.h"
#include "engine/node/Component.h"
#include "support/TestApp.h"

#include <memory>
#include <string>

namespace localization_fixtures {

// Writes "<packaged>/Res/locData/<id>_strings".
inline void writeStrings(const std::string& packagedDir, const std::string& id, const std::string& text) {
    engine::Files::createDirectories(packagedDir + "/Res/locData");
    engine::Files::writeTextAtomic(packagedDir + "/Res/locData/" + id + "_strings", text);
}

inline std::string validStrings(const std::string& extraMembers = "") {
    return std::string("{\"kStringsAreValid\": \"1\"") + (extraMembers.empty() ? "" : ", " + extraMembers) + "}";
}

// Runs `routine` (owned by `owner`) until it ends; false when it did not end within `maxFrames`.
inline bool runToEnd(testing_support::TestApp& app, engine::Behaviour& owner, engine::Routine routine,
                     int maxFrames = 200) {
    auto done = std::make_shared<bool>(false);
    owner.startRoutine([](engine::Routine r, std::shared_ptr<bool> d) -> engine::Routine {
        co_await std::move(r);
        *d = true;
    }(std::move(routine), done));
    return app.stepUntil([done] { return *done; }, maxFrames);
}

} // namespace localization_fixtures
