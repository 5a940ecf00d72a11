/*
 * Rebuilds a status text each frame by asking four startup services and the startup manager
 * whether they are initialised, then hands it to the label.
 */
#include "app/DebugLoading.h"

#include "app/StartupManager.h"
#include "app/StartupServices.h"

namespace game {

std::string DebugLoading::BuildText() {
    std::string text;
    auto line = [&text](const char* label, IInitializable* m) {
        // A manager that does not exist yet gets no line, so the text grows as they appear.
        if (!m) return;
        text += label;
        text += m->IsInitialized() ? "True" : "False";
        text += " \n";
    };
    auto& s = StartupServices::Instance();
    line("LocalizationManager.Instance.IsInitialized = ", s.Manager(ContentManager::Localization));
    line("SettingsManager.Instance.IsInitialized = ", s.Manager(ContentManager::Settings));
    line("GameDataManager.Instance.IsInitialized = ", s.Manager(ContentManager::GameData));
    line("WordsDatabaseController.Instance.IsInitialized = ", s.Manager(ContentManager::WordsDatabase));
    line("StartupManager.Instance.IsInitialized = ", StartupManager::Instance());
    return text;
}

void DebugLoading::update() {
    std::string text = BuildText();
    // The label is held weakly, so it is looked up anew each frame and skipped when gone.
    if (auto* label = debugText.get()) label->setText(text);
}

} // namespace game
