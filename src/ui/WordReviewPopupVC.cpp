#include "ui/WordReviewPopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "progress/WordReportsData.h"
#include "services/AnalyticsHelper.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupsController.h"
#include "ui/ScrollRectExtensions.h"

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
// Rows leave a gutter at the list's right for its scroll bar.
constexpr float kRowWidth = kListWidth - 44;
constexpr float kRowHeight = 176;
constexpr float kHeadingHeight = 70;
// One round flag per word opens its choice of reports on a line of its own below the row:
// a pair of full-size buttons reads far better than two small pills beside every clue.
constexpr float kFlagSize = 100;
constexpr float kActionsWidth = 300;  // the flag, the "add" button or the thanks
// The choices stand one above the other under the clue: side by side, a long name ("Неверная
// подсказка") would shrink, and more so at a larger text size.
constexpr float kChoiceButtonHeight = 108;
constexpr float kChoiceGap = 14;
constexpr float kChoiceBelow = 18;  // under the last choice, before the next row
constexpr float kMissingWidth = 420;
constexpr float kMissingHeight = 92;
constexpr float kTextWidth = kRowWidth - kFlagSize - 30;
constexpr float kWordWidth = kRowWidth - kActionsWidth - 20;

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
    openRow_ = -1;
    engine::WeakRef<WordReviewPopupVC> self(this);
    bool first = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (first || entries_[i - 1].section != e.section) {
            Node& h = content->addChild("Heading");
            h.rect().sizeDelta = {kRowWidth, kHeadingHeight};
            leftText(h, "Label", LocalizedText::T(headingKey(e.section)), 40, Look::kRewardInk,
                     {kRowWidth, kHeadingHeight - 10}, {0, -8});
        }
        first = false;
        Node& row = content->addChild("Row_" + e.word);
        row.rect().sizeDelta = {kRowWidth, kRowHeight};
        leftText(row, "Word", e.word, 46, Look::kInk, {kWordWidth, 58}, {0, -6});
        // A refused word has nothing to explain; a known word without a text says so.
        const std::string text =
            !e.text.empty() ? e.text : e.section == Section::RefusedWord ? std::string() : LocalizedText::T("kReviewNoDefinition");
        leftText(row, "Text", text, 32, Look::kSoftInk, {kTextWidth, kRowHeight - 74}, {0, -66});
        // Hung from the row's top: the row grows downwards when its choice opens.
        Node& actions = Look::Place(row, "Actions", {kActionsWidth, kRowHeight}, {0, 0}, {1, 1});
        actions.rect().pivot = {1, 1};
        if (e.section == Section::RefusedWord) {
            // Wider than the flag's column: a refused row has no clue beside it, and its label reads
            // at full size in every language.
            auto& missing = Look::PillButton(actions, "MissingWord", LocalizedText::T("kReportMissingWord"),
                                             Look::ButtonStyle::Teal, {kMissingWidth, kMissingHeight});
            missing.node().rect().anchorMin = missing.node().rect().anchorMax = {1, 0.5f};
            missing.node().rect().pivot = {1, 0.5f};
            rowTaps_ += missing.onClick.connect([self, i] {
                if (auto* p = self.get()) p->MissingWordTapped(i);
            });
        } else {
            Node& flag = Look::Place(actions, "Report", {kFlagSize, kFlagSize}, {-kFlagSize / 2, 0}, {1, 0.5f});
            flag.addComponent<engine::Image>().sprite = "popups/report_flag";
            ScreenReader::SpeakAs(flag, "kReportWord");
            auto& open = flag.addComponent<engine::Button>();
            rowTaps_ += open.onClick.connect([self, i] {
                if (auto* p = self.get()) p->ReportTapped(i);
            });
            Node& choice = Look::Place(row, "ReportChoice", {kTextWidth, 0}, {0, -kRowHeight}, {0, 1});
            choice.rect().pivot = {0, 1};
            float top = 0;
            const auto pick = [&](const char* name, const char* key, Look::ButtonStyle style) -> engine::Button& {
                auto& b = Look::PillButton(choice, name, LocalizedText::T(key), style, {kTextWidth, kChoiceButtonHeight});
                b.node().rect().anchorMin = b.node().rect().anchorMax = {0, 1};
                b.node().rect().pivot = {0, 1};
                b.node().setAnchoredPosition({0, top});
                top -= kChoiceButtonHeight + kChoiceGap;
                return b;
            };
            std::vector<engine::Button*> picks;
            if (e.section == Section::LevelWord) {
                auto& wrong = pick("WrongClue", "kReportWrongClue", Look::ButtonStyle::Teal);
                rowTaps_ += wrong.onClick.connect([self, i] {
                    if (auto* p = self.get()) p->WrongClueTapped(i);
                });
                picks.push_back(&wrong);
            }
            // An extra word has no clue to be wrong: offensive is its only report.
            auto& offensive = pick("Offensive", "kReportOffensive", Look::ButtonStyle::Orange);
            rowTaps_ += offensive.onClick.connect([self, i] {
                if (auto* p = self.get()) p->OffensiveTapped(i);
            });
            picks.push_back(&offensive);
            if (picks.size() > 1) Look::SameTextSize(choice, picks);
            choice.rect().sizeDelta = {kTextWidth, -top - kChoiceGap + kChoiceBelow};  // the row grows by this
            choice.setActive(false);
        }
        auto& thanks = leftText(actions, "Thanks", LocalizedText::T("kReportThanks"), 34, Look::kSoftInk,
                                {kActionsWidth, 58}, {0, -10});
        thanks.align = engine::TextAlign::TopRight;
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
    const bool open = !reported && openRow_ == static_cast<int>(index);
    for (const char* name : {"Report", "MissingWord"})
        if (Node* b = actions->find(name)) b->setActive(!reported);
    if (Node* t = actions->find("Thanks")) t->setActive(reported);
    Node* choice = row->find("ReportChoice");
    if (choice) choice->setActive(open);
    const float height = kRowHeight + (open && choice ? choice->rect().sizeDelta.y : 0.0f);
    if (row->rect().sizeDelta.y != height) row->rect().sizeDelta = {kRowWidth, height};
}

void WordReviewPopupVC::ReportTapped(std::size_t index) {
    if (index >= rows_.size() || IsHiding()) return;
    const int previous = openRow_;
    openRow_ = previous == static_cast<int>(index) ? -1 : static_cast<int>(index);  // a second tap closes
    if (previous >= 0) ShowRow(static_cast<std::size_t>(previous));
    ShowRow(index);
    // A choice opened on the list's last rows would open out of sight.
    Node* row = rows_[index].get();
    Node* list = content_ ? content_->parent() : nullptr;
    auto* scroll = list ? list->getComponent<engine::ScrollRect>() : nullptr;
    if (openRow_ >= 0 && row && scroll) ScrollRectExtensions::MoveToVisible(*scroll, *row, true);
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
    if (openRow_ == static_cast<int>(index)) openRow_ = -1;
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
