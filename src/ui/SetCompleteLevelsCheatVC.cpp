/*
 * Lets a tester choose a pack and a level with arrow buttons and writes the matching completion
 * into stored progress. BuildView makes the node tree while it is inactive and binds the buttons;
 * activating it runs onEnable, which fills the pack list once, and choosing a pack refills the
 * level list. Both lists hand over positions, not the numbers shown, so index i stands for pack or
 * level i + 1. ApplyBtnTapped then walks the packs in ascending order, updating level, pack and
 * game records through their providers; the game record is handed back last.
 */
#include "ui/SetCompleteLevelsCheatVC.h"

#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"

#include <algorithm>

namespace game {

using engine::Node;
using engine::Vec2;
using Look = GamePopupLook;

namespace {

// Replaces just the first "{0}"; a pattern without one gets the value after a space, so "Pack {0}"
// and "Pack" both give "Pack 3" for "3".
std::string format(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    else out += " " + value;
    return out;
}

engine::Button& stepButton(Node& row, const char* name, float x, bool pointsLeft) {
    Node& n = Look::Place(row, name, {108, 108}, {x, 0});
    auto& img = n.addComponent<engine::Image>();
    img.sprite = "game/round_teal";
    img.preserveAspect = true;
    auto& b = n.addComponent<engine::Button>();
    b.pressedScale = 0.9f;
    Node& icon = Look::Picture(n, "Icon", "settings/icon_chevron", {54, 54}, {pointsLeft ? -3.0f : 3.0f, 4}).node();
    // Both arrows share one chevron picture; the left one is the same picture turned half round,
    // with its small x offset mirrored.
    if (pointsLeft) icon.rect().localRotation = 180;
    return b;
}

// One picker row: arrows at both ends, the chosen option in a well between them.
void pickerRow(Node& view, const char* name, float y, SetCompleteLevelsCheatVC::Dropdown& d) {
    // Fills in the three widget references of `d`, which RefreshShownValue later reads. The
    // caption starts empty because no options exist yet.
    Node& row = Look::Place(view, name, {720, 120}, {0, y});
    Node& well = Look::Place(row, "Value", {440, 108}, {0, 0});
    auto& wellImage = well.addComponent<engine::Image>();
    wellImage.sprite = "ui/panel_inset";
    wellImage.type = engine::Image::Type::Sliced;
    wellImage.raycastTarget = false;
    auto& caption = Look::Text(well, "Caption", "", 48, Look::kInk, {400, 80}, {0, 2});
    caption.wrap = false;
    d.captionText = &caption;
    d.previousButton = &stepButton(row, "Previous", -300, true);
    d.nextButton = &stepButton(row, "Next", 300, false);
}

// Sorts as numbers before converting, since sorting the strings would put "10" ahead of "2". The
// order matters because callers turn a list position back into a number.
std::vector<std::string> sortedNumbers(std::vector<std::int32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> out;
    for (std::int32_t n : numbers) out.push_back(std::to_string(n));
    return out;
}

} // namespace

// Leaves the caption and the arrows as they were; they follow at the next RefreshShownValue.
void SetCompleteLevelsCheatVC::Dropdown::ClearOptions() {
    options.clear();
    value = 0;
}

void SetCompleteLevelsCheatVC::Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
}

void SetCompleteLevelsCheatVC::Dropdown::RefreshShownValue() {
    // The empty case is tested first because std::clamp needs its upper bound to be no lower than
    // its lower one, and size - 1 would be -1. With three options a value of 5 becomes 2, which
    // turns Next off and leaves Previous on. An empty list shows "-" with both arrows off.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const std::string shown = options.empty() ? "-" : options[static_cast<std::size_t>(value)];
    if (auto* l = captionText.get()) l->setText(format(LocalizedText::T(captionKey), shown));
    if (auto* b = previousButton.get()) b->interactable = value > 0;
    if (auto* b = nextButton.get()) b->interactable = value + 1 < static_cast<int>(options.size());
}

Node& SetCompleteLevelsCheatVC::BuildView(Node& parent) {
    Node& view = Look::Place(parent, "CompleteLevels", {760, 560}, {0, 0});
    // Built inactive: the tool fills its lists when it first becomes active, which must come
    // after its pickers exist.
    view.setActive(false);
    auto& vc = view.addComponent<SetCompleteLevelsCheatVC>();
    // The caption keys must be set before the view is activated below, because filling the lists
    // already formats both captions with them.
    vc.packsDropdown.captionKey = "kDebugPackNumber";
    vc.levelsDropdown.captionKey = "kLevelNumber";
    Look::Text(view, "Title", LocalizedText::T("kDebugCompleteLevels"), 46, Look::kSoftInk, {720, 70}, {0, 240});
    pickerRow(view, "Pack", 120, vc.packsDropdown);
    pickerRow(view, "Level", -20, vc.levelsDropdown);
    auto& apply = Look::PillButton(view, "Apply", LocalizedText::T("kDebugApply"), Look::ButtonStyle::Teal, {440, 130});
    apply.node().setAnchoredPosition({0, -190});
    vc.applyButton = &apply;

    engine::WeakRef<SetCompleteLevelsCheatVC> self(&vc);
    // `vc` is captured by reference only for use inside this function. The click handler itself
    // holds the weak reference, so a click that arrives after the tool is gone does nothing. The
    // connections are gathered in taps_, owned by the component.
    auto bind = [&vc, self](engine::Button* b, bool packs, int by) {
        if (!b) return;
        vc.taps_ += b->onClick.connect([self, packs, by] {
            SetCompleteLevelsCheatVC* v = self.get();
            if (!v) return;
            PopupSound::Play(SoundNames::kButtonClick);
            v->Step(packs ? v->packsDropdown : v->levelsDropdown, by);
        });
    };
    bind(vc.packsDropdown.previousButton.get(), true, -1);
    bind(vc.packsDropdown.nextButton.get(), true, +1);
    bind(vc.levelsDropdown.previousButton.get(), false, -1);
    bind(vc.levelsDropdown.nextButton.get(), false, +1);
    vc.taps_ += apply.onClick.connect([self] {
        if (auto* v = self.get()) {
            PopupSound::Play(SoundNames::kButtonClick);
            v->ApplyBtnTapped();
        }
    });
    // Activation comes after the widgets and handlers are in place; it leads to onEnable and the
    // first fill of both lists.
    view.setActive(true);
    return view;
}

void SetCompleteLevelsCheatVC::onEnable() {
    // Filling once keeps the tester's selection when the view is hidden and shown again.
    if (filled_) return;
    filled_ = true;
    FillPacks();
}

void SetCompleteLevelsCheatVC::FillPacks() {
    packsDropdown.ClearOptions();
    GameDataManager* data = GameDataManager::Instance();
    std::shared_ptr<const GameData> content = data ? data->GameData() : nullptr;
    if (!content) {
        engine::Log::error("SetCompleteLevelsCheatVC: no game data; nothing to complete");
    } else {
        std::vector<std::int32_t> packs;
        for (auto& [number, pack] : content->PackDatasDict()) packs.push_back(number);
        packsDropdown.AddOptions(sortedNumbers(std::move(packs)));
    }
    // Runs even without game data, so that both captions show "-" and their arrows are switched
    // off.
    PackSetted(0);
}

// Refreshing the pack list first clamps the index, and the pack number is then taken from the
// clamped value: index 4 gives pack 5. This relies on packs being numbered from 1 without gaps.
// The level list is rebuilt from nothing, so its selection returns to the first level; a pack that
// does not exist leaves it empty.
void SetCompleteLevelsCheatVC::PackSetted(int indexOfValueChanged) {
    packsDropdown.value = indexOfValueChanged;
    packsDropdown.RefreshShownValue();
    levelsDropdown.ClearOptions();
    GameDataManager* data = GameDataManager::Instance();
    std::shared_ptr<const GameData> content = data ? data->GameData() : nullptr;
    const std::int32_t pack = packsDropdown.value + 1;
    if (content && content->PackExist(pack)) {
        std::vector<std::int32_t> levels;
        for (auto& [number, level] : content->GetLevelDatas(pack)) levels.push_back(number);
        levelsDropdown.AddOptions(sortedNumbers(std::move(levels)));
    }
    levelsDropdown.RefreshShownValue();
}

void SetCompleteLevelsCheatVC::SelectPack(int index) {
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0.
    if (packsDropdown.options.empty()) return;
    PackSetted(std::clamp(index, 0, static_cast<int>(packsDropdown.options.size()) - 1));
}

void SetCompleteLevelsCheatVC::SelectLevel(int index) {
    levelsDropdown.value = index;
    levelsDropdown.RefreshShownValue();
}

void SetCompleteLevelsCheatVC::Step(Dropdown& dropdown, int by) {
    // The address tells which list was stepped. A pack step must go through SelectPack so that the
    // levels are refilled, while a level step only moves the selection.
    if (&dropdown == &packsDropdown) SelectPack(packsDropdown.value + by);
    else SelectLevel(levelsDropdown.value + by);
}

// Does nothing for a level that has no data. States other than Completed leave the words alone,
// though the provider still saves. The pack's own list of level states is separate and is updated
// by ApplyBtnTapped.
void SetCompleteLevelsCheatVC::SetLevelState(std::int32_t packNumber, std::int32_t levelNumber, LevelState levelState) {
    GameDataManager* data = GameDataManager::Instance();
    std::shared_ptr<const LevelData> level = data ? data->GetLevelData(packNumber, levelNumber) : nullptr;
    if (!level) return;
    LevelProgressDataProvider& levels = data->LevelProgressDataProvider();
    std::shared_ptr<LevelProgressData> record = levels.LoadData(*level);
    if (levelState == LevelState::Completed) record->SetOnAllWords(true);
    levels.SaveData();
}

void SetCompleteLevelsCheatVC::ApplyBtnTapped() {
    GameDataManager* data = GameDataManager::Instance();
    std::shared_ptr<const GameData> content = data ? data->GameData() : nullptr;
    if (!content) {
        engine::Log::error("SetCompleteLevelsCheatVC: no game data; nothing completed");
        return;
    }
    // Selections become numbers again by adding one. The checks below come before any record is
    // loaded, so a refused choice changes no progress.
    const std::int32_t p = packsDropdown.value + 1;
    const std::int32_t n = levelsDropdown.value + 1;
    if (n > kLevelsPerPack || !content->PackExist(p)) return;
    // A pack with fewer levels than the most handled ends at its own last level, so "the last
    // level" completes the pack instead of opening a level that does not exist.
    auto lastLevelOf = [&content](std::int32_t pack) {
        return std::min(kLevelsPerPack, content->GetLevelsCount(pack));
    };
    SettingsManager* settings = SettingsManager::Instance();
    const std::int32_t debugPack = settings ? settings->DebugConfig().PackIsCompleted() : 0;

    GameProgressDataProvider& games = data->GameProgressDataProvider();
    PackProgressDataProvider& packs = data->PackProgressDataProvider();
    // This local record gathers the state changes of several packs and goes back to its provider
    // once, after the last of them.
    GameProgressData game = games.LoadData(*content);

    // Marks levels 1 to upTo in two places: SetLevelState updates each level's word record, and
    // the pack record gets the level's state. Missing level numbers are skipped. The pack record
    // is handed back before returning because TryChangeStateToComplete is given `packs` right
    // afterwards.
    auto completeLevels = [&](std::int32_t pack, std::int32_t upTo) {
        PackProgressData record = packs.LoadData(*content->GetPackData(pack));
        for (std::int32_t l = 1; l <= upTo; ++l) {
            if (!content->LevelExist(pack, l)) continue;
            SetLevelState(pack, l, LevelState::Completed);
            record.SetStateMandatory(l, LevelState::Completed);
        }
        packs.ChangeData(record);
    };

    // Choosing pack 3, level 5 completes packs 1 and 2 up to their last handled level here; the
    // code below completes levels 1 to 5 of pack 3 and opens level 6.
    for (std::int32_t q = 1; q < p; ++q) {
        if (!content->PackExist(q)) continue;
        completeLevels(q, lastLevelOf(q));
        game.TryChangeStateToComplete(q, packs, *content, debugPack);
    }

    completeLevels(p, n);
    if (n < lastLevelOf(p)) {
        game.TryChangeStateToOpen(p);
        // Loaded afresh, since completeLevels changed and handed back a record of its own; this
        // copy starts from those completed levels.
        PackProgressData record = packs.LoadData(*content->GetPackData(p));
        record.SetStateMandatory(n + 1, LevelState::Opened);
        packs.ChangeData(record);
    } else {
        game.TryChangeStateToComplete(p, packs, *content, debugPack);
        // The pack after the chosen one may not exist; when the last pack is finished, nothing
        // further is opened.
        if (content->PackExist(p + 1)) {
            game.TryChangeStateToOpen(p + 1);
            PackProgressData next = packs.LoadData(*content->GetPackData(p + 1));
            next.SetStateMandatory(1, LevelState::Opened);
            packs.ChangeData(next);
        }
    }
    games.ChangeData(game);
    engine::Log::message("SetCompleteLevelsCheatVC: levels up to " + std::to_string(n) + " of pack " +
                         std::to_string(p) + " completed");
}

} // namespace game
