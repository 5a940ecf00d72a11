#include "ui/WordReviewPopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "progress/WordReportsData.h"
#include "services/AnalyticsHelper.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupsController.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {

constexpr float kBodyWidth = 920;
constexpr float kBodyHeight = 1560;
// The ribbon's tails reach this far below the body's top edge.
constexpr float kRibbonReach = 84;
constexpr float kCloseSize = 104;
// The close button under the ribbon's right tail, the list under both.
constexpr float kHeader = kRibbonReach + kCloseSize + 12;
constexpr float kFooter = 50;
constexpr float kListWidth = 840;
constexpr float kRowHeight = 176;
constexpr float kHeadingHeight = 70;
constexpr float kButtonWidth = 290;
constexpr float kButtonHeight = 70;
constexpr float kTextWidth = kListWidth - kButtonWidth - 30;

const char* headingKey(WordReviewPopupVC::Section s) {
    switch (s) {
    case WordReviewPopupVC::Section::LevelWord: return "kReviewLevelWords";
    case WordReviewPopupVC::Section::ExtraWord: return "kReviewExtraWords";
    case WordReviewPopupVC::Section::RefusedWord: return "kReviewRefusedWords";
    }
    return "";
}

engine::Label& leftText(Node& parent, const std::string& name, const std::string& text, float size,
                        engine::Color color, engine::Vec2 box, engine::Vec2 topLeft) {
    Node& n = Look::Place(parent, name, box, topLeft, {0, 1});
    n.rect().pivot = {0, 1};
    auto& l = n.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = size;
    l.color = color;
    l.align = engine::TextAlign::TopLeft;
    l.autoSize = true;
    l.minSize = size * 0.6f;
    return l;
}

} // namespace

std::vector<WordReviewPopupVC::Entry> WordReviewPopupVC::Collect(
    const std::vector<std::string>& levelWords, const std::map<std::string, std::string>& descriptions,
    const std::vector<std::string>& extraWords, const std::map<std::string, std::string>& definitions,
    const std::vector<std::string>& refusedWords) {
    std::vector<Entry> out;
    const auto find = [](const std::map<std::string, std::string>& m, const std::string& w) {
        auto it = m.find(w);
        return it == m.end() ? std::string() : it->second;
    };
    for (const std::string& w : levelWords) {
        std::string clue = find(descriptions, w);
        // The database's stand-in for a missing clue is for the log, not for the player.
        if (clue.rfind("NO DESCRIPTIONS FOR WORD", 0) == 0) clue.clear();
        out.push_back({Section::LevelWord, w, clue});
    }
    for (const std::string& w : extraWords) out.push_back({Section::ExtraWord, w, find(definitions, w)});
    for (const std::string& w : refusedWords) {
        bool seen = false;
        for (const Entry& e : out) seen = seen || e.word == w;
        if (!seen && !w.empty()) out.push_back({Section::RefusedWord, w, {}});
    }
    return out;
}

Node& WordReviewPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<WordReviewPopupVC>(parent, "WordReviewPopup", {kBodyWidth, kBodyHeight});
    auto* vc = f.root->getComponent<WordReviewPopupVC>();
    Node& body = *f.body;
    Look::Ribbon(body, LocalizedText::T("kWordsOfThisLevel"), 760);
    auto& close = Look::CloseButton(body);
    // The title's ribbon is wide in every language (in some it passes the body's sides), so the
    // button stands below its tail rather than in the corner, where it would cover it.
    close.node().setAnchoredPosition({-26, -(kRibbonReach + 4 + kCloseSize / 2)});
    engine::WeakRef<WordReviewPopupVC> self(vc);
    vc->closeTap_ = close.onClick.connect([self] {
        if (auto* p = self.get()) p->PopupBgTapped();
    });

    Node& content = Look::ScrollList(body, {kListWidth, kBodyHeight - kHeader - kFooter}, {0, -kHeader});
    vc->content_ = &content;
    return *f.root;
}

PopupTemplate WordReviewPopupVC::Template() {
    return PopupTemplate::Of<WordReviewPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

WordReviewPopupVC* WordReviewPopupVC::SetupForDailyPuzzle(std::vector<Entry> entries, std::string day,
                                                          std::string languageId) {
    dailyDay_ = std::move(day);
    return Setup(std::move(entries), 0, 0, std::move(languageId));
}

WordReviewPopupVC* WordReviewPopupVC::Setup(std::vector<Entry> entries, int packNumber, int levelNumber,
                                            std::string languageId) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(true);
    entries_ = std::move(entries);
    packNumber_ = packNumber;
    levelNumber_ = levelNumber;
    languageId_ = std::move(languageId);
    Node* content = content_.get();
    if (!content) {
        engine::Log::error("WordReviewPopupVC: the list is missing; no words shown");
        return this;
    }
    rows_.clear();
    engine::WeakRef<WordReviewPopupVC> self(this);
    bool first = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (first || entries_[i - 1].section != e.section) {
            Node& h = content->addChild("Heading");
            h.rect().sizeDelta = {kListWidth, kHeadingHeight};
            leftText(h, "Label", LocalizedText::T(headingKey(e.section)), 40, Look::kRewardInk,
                     {kListWidth, kHeadingHeight - 10}, {0, -8});
        }
        first = false;
        Node& row = content->addChild("Row_" + e.word);
        row.rect().sizeDelta = {kListWidth, kRowHeight};
        leftText(row, "Word", e.word, 46, Look::kInk, {kTextWidth, 58}, {0, -6});
        // A refused word has nothing to explain; a known word without a text says so.
        const std::string text =
            !e.text.empty() ? e.text : e.section == Section::RefusedWord ? std::string() : LocalizedText::T("kReviewNoDefinition");
        leftText(row, "Text", text, 32,
                 Look::kSoftInk, {kTextWidth, kRowHeight - 74}, {0, -66});
        Node& actions = Look::Place(row, "Actions", {kButtonWidth, kRowHeight}, {0, 0}, {1, 0.5f});
        actions.rect().pivot = {1, 0.5f};
        const auto button = [&](const char* name, const char* key, float y, Look::ButtonStyle style) -> engine::Button& {
            auto& b = Look::PillButton(actions, name, LocalizedText::T(key), style, {kButtonWidth, kButtonHeight});
            b.node().rect().anchoredPosition = {0, y};
            return b;
        };
        const float gap = (kButtonHeight + 12) / 2;
        if (e.section == Section::LevelWord) {
            auto& wrong = button("WrongClue", "kReportWrongClue", gap, Look::ButtonStyle::Teal);
            rowTaps_ += wrong.onClick.connect([self, i] {
                if (auto* p = self.get()) p->WrongClueTapped(i);
            });
        }
        if (e.section == Section::RefusedWord) {
            auto& missing = button("MissingWord", "kReportMissingWord", 0, Look::ButtonStyle::Teal);
            rowTaps_ += missing.onClick.connect([self, i] {
                if (auto* p = self.get()) p->MissingWordTapped(i);
            });
        } else {
            auto& offensive = button("Offensive", "kReportOffensive",
                                     e.section == Section::LevelWord ? -gap : 0, Look::ButtonStyle::Orange);
            rowTaps_ += offensive.onClick.connect([self, i] {
                if (auto* p = self.get()) p->OffensiveTapped(i);
            });
        }
        leftText(actions, "Thanks", LocalizedText::T("kReportThanks"), 34, Look::kSoftInk, {kButtonWidth, 80},
                 {0, -kRowHeight / 2 + 40});
        rows_.push_back(&row);
        ShowRow(i);
    }
    return this;
}

void WordReviewPopupVC::ShowRow(std::size_t index) {
    if (index >= rows_.size()) return;
    Node* row = rows_[index].get();
    Node* actions = row ? row->find("Actions") : nullptr;
    if (!actions) return;
    const bool reported = WordReportsData::Load().HasReport(languageId_, entries_[index].word);
    for (const char* name : {"WrongClue", "Offensive", "MissingWord"})
        if (Node* b = actions->find(name)) b->setActive(!reported);
    if (Node* t = actions->find("Thanks")) t->setActive(reported);
}

void WordReviewPopupVC::WrongClueTapped(std::size_t index) { File(index, int(WordReportsData::Kind::WrongClue)); }
void WordReviewPopupVC::OffensiveTapped(std::size_t index) { File(index, int(WordReportsData::Kind::Offensive)); }
void WordReviewPopupVC::MissingWordTapped(std::size_t index) { File(index, int(WordReportsData::Kind::MissingWord)); }

void WordReviewPopupVC::File(std::size_t index, int kindValue) {
    if (index >= entries_.size() || IsHiding()) return;
    const Entry& e = entries_[index];
    const auto kind = static_cast<WordReportsData::Kind>(kindValue);
    WordReportsData reports = WordReportsData::Load();
    if (!reports.Add(languageId_, e.word, kind)) return;
    if (kind == WordReportsData::Kind::MissingWord)
        AnalyticsHelper::LogUnknownWord(e.word);
    else if (!dailyDay_.empty())
        AnalyticsHelper::LogRateDailyWordDescription(dailyDay_, e.word, e.text, false);
    else
        // A wrong clue or an offensive word is a bad rating of the word's description.
        AnalyticsHelper::LogRateWordDescription(packNumber_, levelNumber_, e.word, e.text, false);
    ShowRow(index);
}

} // namespace game
