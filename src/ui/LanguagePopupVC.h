#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "settings/LanguagesConfig.h"
#include "settings/SystemLanguage.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class ScrollRect;
} // namespace engine

namespace game {

class LanguageCellVC;
class PopupTemplate;

// The language chooser: one cell per language (flag and name from appLanguageData), the
// current one marked. Choosing another language marks it, unmarks the rest and reports it; the
// popup stays open until a background tap, the close button or the back key.
//
// The cells sit in a scrolling list built all at once from an item count and a cell factory,
// as the list view of the game does; cells come from the template registered as
// "languageCellVC".
class LanguagePopupVC : public BasePopupVC {
public:
    static constexpr const char* languageCellVC = "languageCellVC";
    using Callback = std::function<void(SystemLanguage)>;

    engine::WeakRef<engine::ScrollRect> languageDataListVC;
    LanguagesConfig appLanguageData = LanguagesConfig::Default();
    std::vector<SystemLanguage> languages;
    SystemLanguage currentLanguage = SystemLanguage::English;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `languageSwitchCallback` (may be empty) gets each newly chosen language. Returns the popup.
    LanguagePopupVC* Setup(SystemLanguage currentLanguage, const std::vector<SystemLanguage>& languages,
                           Callback languageSwitchCallback);
    // Unmarks every cell but `selectedCell`.
    void SwitchLanguageCell(LanguageCellVC* selectedCell);
    // The cells in list order (valid during the current call).
    std::vector<LanguageCellVC*> Cells() const;

private:
    void ReloadCells();
    LanguageCellVC* DequeueReusableCellForIdentifier(const std::string& identifier);
    LanguageCellVC* SetupCellForIndex(std::size_t index);
    void FitToCells();

    Callback languageSwitchCallback_;
    std::vector<engine::WeakRef<LanguageCellVC>> cells_;
    engine::ConnectionList cellListeners_;
    engine::ScopedConnection willHide_;
    engine::ScopedConnection closeTap_;
};

} // namespace game
