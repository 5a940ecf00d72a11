#include "ui/LanguagePopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/LanguageCellVC.h"
#include "ui/PopupsController.h"

#include <algorithm>

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {

constexpr float kCellHeight = 136;
constexpr float kCellSpacing = 22;
constexpr float kListPadding = 12;
constexpr float kHeader = 150;   // ribbon and the space below it
constexpr float kFooter = 64;
constexpr int kMostCellsInSight = 5;

} // namespace

Node& LanguagePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<LanguagePopupVC>(parent, "LanguagePopup", {820, 800});
    auto* vc = f.root->getComponent<LanguagePopupVC>();
    Node& body = *f.body;
    Look::Ribbon(body, LocalizedText::T("kLanguageTitle"), 600);
    auto& close = Look::CloseButton(body);
    engine::WeakRef<LanguagePopupVC> self(vc);
    vc->closeTap_ = close.onClick.connect([self] {
        if (auto* p = self.get()) p->PopupBgTapped();
    });

    Node& list = Look::Place(body, "List", {700, 400}, {0, -kHeader}, {0.5f, 1});
    list.rect().pivot = {0.5f, 1};
    list.addComponent<engine::RectMask2D>();
    auto& scroll = list.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // Taps on the cells are turned off once the popup starts hiding.
    list.addComponent<engine::CanvasGroup>();

    Node& content = list.addChild("Content");
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {0, 0};
    auto& g = content.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = kCellSpacing;
    g.padding = {0, 0, static_cast<int>(kListPadding), static_cast<int>(kListPadding)};
    g.childAlignment = engine::Alignment::UpperCenter;
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    content.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    vc->languageDataListVC = &scroll;
    return *f.root;
}

PopupTemplate LanguagePopupVC::Template() {
    return PopupTemplate::Of<LanguagePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

LanguagePopupVC* LanguagePopupVC::Setup(SystemLanguage current, const std::vector<SystemLanguage>& list,
                                        Callback languageSwitchCallback) {
    SetupPopup(nullptr);
    currentLanguage = current;
    languages = list;
    languageSwitchCallback_ = std::move(languageSwitchCallback);
    SetHideOnBgTapEnabled(true);

    engine::WeakRef<LanguagePopupVC> self(this);
    willHide_ = PopupWillHideEvent().connect([self](BasePopupVC* popup) {
        LanguagePopupVC* p = self.get();
        if (!p || popup != p) return;
        if (auto* s = p->languageDataListVC.get())
            if (auto* group = s->node().getComponent<engine::CanvasGroup>()) group->interactable = false;
    });

    ReloadCells();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        LanguageCellVC* cell = cells_[i].get();
        if (!cell) continue;
        cellListeners_ += cell->DidChangeStateToSelect.connect([self](LanguageCellVC* selected) {
            if (auto* p = self.get()) p->SwitchLanguageCell(selected);
        });
        SystemLanguage language = languages[i];
        cellListeners_ += cell->DidChangeStateToSelect.connect([self, language](LanguageCellVC*) {
            LanguagePopupVC* p = self.get();
            if (!p) return;
            p->currentLanguage = language;
            if (p->languageSwitchCallback_) {
                auto cb = p->languageSwitchCallback_;
                cb(language);
            }
        });
    }
    return this;
}

void LanguagePopupVC::ReloadCells() {
    engine::ScrollRect* list = languageDataListVC.get();
    Node* content = list ? list->content.get() : nullptr;
    if (!content) {
        engine::Log::error("LanguagePopupVC: the language list is missing; no languages shown");
        return;
    }
    for (auto& ch : content->children()) ch->destroy();
    cells_.clear();
    list->node().setActive(!languages.empty());
    if (!languages.empty())
        for (std::size_t i = 0; i < languages.size(); ++i)
            if (LanguageCellVC* cell = SetupCellForIndex(i)) cells_.emplace_back(cell);
    FitToCells();
}

LanguageCellVC* LanguagePopupVC::DequeueReusableCellForIdentifier(const std::string& identifier) {
    engine::ScrollRect* list = languageDataListVC.get();
    Node* content = list ? list->content.get() : nullptr;
    if (identifier != languageCellVC || !content) {
        engine::Log::error("Failed to find cell with reusable id: " + identifier);
        return nullptr;
    }
    return LanguageCellVC::BuildPrefab(*content).getComponent<LanguageCellVC>();
}

LanguageCellVC* LanguagePopupVC::SetupCellForIndex(std::size_t index) {
    LanguageCellVC* cell = DequeueReusableCellForIdentifier(languageCellVC);
    if (!cell) return nullptr;
    SystemLanguage language = languages[index];
    cell->Setup(appLanguageData.GetLanguageImage(language), appLanguageData.GetLanguageLabel(language),
                language == currentLanguage);
    return cell;
}

void LanguagePopupVC::FitToCells() {
    engine::ScrollRect* list = languageDataListVC.get();
    if (!list) return;
    int inSight = std::clamp(static_cast<int>(cells_.size()), 1, kMostCellsInSight);
    float listHeight = inSight * kCellHeight + (inSight - 1) * kCellSpacing + 2 * kListPadding;
    // With more cells than fit, half a cell peeks out at the bottom: the list can scroll.
    if (static_cast<int>(cells_.size()) > kMostCellsInSight) listHeight += kCellHeight * 0.5f;
    list->node().rect().sizeDelta.y = listHeight;
    if (Node* body = list->node().parent()) body->rect().sizeDelta.y = kHeader + listHeight + kFooter;
}

void LanguagePopupVC::SwitchLanguageCell(LanguageCellVC* selectedCell) {
    for (auto& c : cells_)
        if (LanguageCellVC* cell = c.get(); cell && cell != selectedCell) cell->SetState(false);
}

std::vector<LanguageCellVC*> LanguagePopupVC::Cells() const {
    std::vector<LanguageCellVC*> out;
    for (auto& c : cells_)
        if (LanguageCellVC* cell = c.get()) out.push_back(cell);
    return out;
}

} // namespace game
