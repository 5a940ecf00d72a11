#pragma once
#include "core/SystemLanguage.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "settings/LanguagesConfig.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class ItemsListVC;
class LanguageCellVC;
class PopupTemplate;

// The language chooser: one cell per language (flag and name from appLanguageData), the
// current one marked. Choosing another language marks it, unmarks the rest and reports it; the
// popup stays open until a background tap, the close button or the back key.
//
// The cells sit in the game's list view (ItemsListVC), built all at once from the language
// count and a cell factory; cells come from the template registered as "languageCellVC".
class LanguagePopupVC : public BasePopupVC {
public:
    static constexpr const char* languageCellVC = "languageCellVC";
    using Callback = std::function<void(SystemLanguage)>;

    engine::WeakRef<ItemsListVC> languageDataListVC;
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
    struct Cell {
        engine::WeakRef<LanguageCellVC> cell;
        SystemLanguage language;
    };
    engine::Node* SetupCellForIndex(int index, ItemsListVC& list);
    void FitToCells();

    Callback languageSwitchCallback_;
    std::vector<Cell> cells_;
    engine::ConnectionList cellListeners_;
    engine::ScopedConnection willHide_;
    engine::ScopedConnection closeTap_;
};

} // namespace game
