/*
 * Shows the languages as a scrolling list, sizes the panel to it and reports a newly chosen
 * language. BuildPrefab makes the frame, the list and the close button; Setup then stores the
 * data, has the list build its cells through SetupCellForIndex, fits the heights and connects to
 * the cells. The vector cells_ ties these steps together: it is filled while the list reloads,
 * then read for the height, the listeners and the unmarking. Lambdas hold the popup by weak
 * reference and do nothing once it is gone.
 */
#include "ui/LanguagePopupVC.h"

#include "engine/core/BindWeak.h"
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
#include "ui/ItemsListVC.h"
#include "ui/LanguageCellVC.h"
#include "ui/PopupsController.h"

#include <algorithm>

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {

// Must equal the preferred height set in LanguageCellVC::BuildPrefab, as FitToCells reckons the
// list's height from it and not from the cells themselves.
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

    // Taps on the cells are turned off (the list's CanvasGroup) once the popup starts hiding.
    Node& content = Look::ScrollList(body, {700, 400}, {0, -kHeader});
    // The content's parent carries the ItemsListVC, so this is the node that FitToCells resizes
    // and whose CanvasGroup is switched off on hiding.
    Node& list = *content.parent();
    auto& g = *content.getComponent<engine::VerticalLayoutGroup>();
    g.spacing = kCellSpacing;
    // The same padding is counted twice, top and bottom, in FitToCells; spacing and padding have
    // to change in both places together.
    g.padding = {0, 0, static_cast<int>(kListPadding), static_cast<int>(kListPadding)};

    auto& listVC = list.addComponent<ItemsListVC>();
    listVC.scrollViewContent = &content;
    listVC.registeredCellTemplates[languageCellVC] = [](Node& p) -> Node& { return LanguageCellVC::BuildPrefab(p); };
    vc->languageDataListVC = &listVC;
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
        // The event hands over the popup that is hiding; one that is not this popup leaves the
        // list tappable.
        if (!p || popup != p) return;
        if (auto* l = p->languageDataListVC.get())
            if (auto* group = l->node().getComponent<engine::CanvasGroup>()) group->interactable = false;
    });

    ItemsListVC* listVC = languageDataListVC.get();
    if (!listVC) {
        engine::Log::error("LanguagePopupVC: the language list is missing; no languages shown");
        return this;
    }
    listVC->Setup([self](ItemsListVC&) { return self ? static_cast<int>(self->languages.size()) : 0; },
                  [self](int index, ItemsListVC& l) { return self ? self->SetupCellForIndex(index, l) : nullptr; });
    // SetupCellForIndex appends to cells_ during the reload, so entries from an earlier fill have
    // to go first.
    cells_.clear();
    // An empty language list hides the list node and skips the reload; FitToCells below still runs
    // and keeps room for one cell.
    listVC->node().setActive(!languages.empty());
    if (!languages.empty()) listVC->ReloadCells();
    FitToCells();

    // Connected only after the reload. Filling the cell of the current language already raises its
    // selection signal, and a listener attached by then would report that language as a new
    // choice.
    for (const Cell& entry : cells_) {
        LanguageCellVC* cell = entry.cell.get();
        if (!cell) continue;
        cellListeners_ += cell->DidChangeStateToSelect.connect(engine::bindWeak(this, &LanguagePopupVC::SwitchLanguageCell));
        SystemLanguage language = entry.language;
        cellListeners_ += cell->DidChangeStateToSelect.connect([self, language](LanguageCellVC*) {
            LanguagePopupVC* p = self.get();
            if (!p) return;
            p->currentLanguage = language;
            if (p->languageSwitchCallback_) {
                // The callback runs from a copy, so the function being executed stays alive even
                // if the call replaces the stored one or destroys the popup.
                auto cb = p->languageSwitchCallback_;
                cb(language);
            }
        });
    }
    return this;
}

// Called by the list for an index while it reloads. Returns null, and records nothing in cells_,
// when no cell can be had or the index is outside languages.
Node* LanguagePopupVC::SetupCellForIndex(int index, ItemsListVC& list) {
    Node* node = list.DequeueReusableCellForIdentifier(languageCellVC);
    LanguageCellVC* cell = node ? node->getComponent<LanguageCellVC>() : nullptr;
    if (!cell || index < 0 || index >= static_cast<int>(languages.size())) return nullptr;
    SystemLanguage language = languages[static_cast<std::size_t>(index)];
    cell->Setup(appLanguageData.GetLanguageImage(language), appLanguageData.GetLanguageLabel(language),
                language == currentLanguage);
    // Each cell keeps its own language, whatever cells the list leaves out.
    cells_.push_back({cell, language});
    return node;
}

// Three cells give a list of 3 * 136 + 2 * 22 + 2 * 12 = 476 and a panel of 150 + 476 + 64 = 690.
// Seven cells count as five plus the half: 792 + 68 = 860, and a panel of 1074. No cells count as
// one, so the list height never falls below 160.
void LanguagePopupVC::FitToCells() {
    ItemsListVC* list = languageDataListVC.get();
    if (!list) return;
    int inSight = std::clamp(static_cast<int>(cells_.size()), 1, kMostCellsInSight);
    float listHeight = inSight * kCellHeight + (inSight - 1) * kCellSpacing + 2 * kListPadding;
    // With more cells than fit, half a cell peeks out at the bottom: the list can scroll.
    if (static_cast<int>(cells_.size()) > kMostCellsInSight) listHeight += kCellHeight * 0.5f;
    list->node().rect().sizeDelta.y = listHeight;
    if (Node* body = list->node().parent()) body->rect().sizeDelta.y = kHeader + listHeight + kFooter;
}

// SetState(false) raises no signal, so unmarking from within a cell's own selection signal cannot
// loop back here.
void LanguagePopupVC::SwitchLanguageCell(LanguageCellVC* selectedCell) {
    for (auto& c : cells_)
        if (LanguageCellVC* cell = c.cell.get(); cell && cell != selectedCell) cell->SetState(false);
}

std::vector<LanguageCellVC*> LanguagePopupVC::Cells() const {
    std::vector<LanguageCellVC*> out;
    // Cells that no longer exist are left out, so a position in the result need not match the
    // position in languages.
    for (auto& c : cells_)
        if (LanguageCellVC* cell = c.cell.get()) out.push_back(cell);
    return out;
}

} // namespace game
