// The look of the game as a player changes it in the settings: the theme re-tints what is open
// at once (scene and popup), the text size grows the labels inside their boxes, and both are
// kept. The contrast of every label in the high-contrast theme is measured by tools/contrast
// (the contrast_high test).
#include "settings_screen_fixture.h"

#include "backends/headless/OffscreenRenderer.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/Label.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiRenderer.h"
#include "settings/LocalizedText.h"
#include "settings/ThemeManager.h"
#include "support/Screenshot.h"
#include "ui/LanguagePopupVC.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace settings_screen_testing;
using game::Theme;
using game::ThemeManager;

namespace {

float luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float meanLuminance(const engine::Bitmap& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < b.height(); y += 8)
        for (int x = 0; x < b.width(); x += 8, ++n) sum += luminance(b.colorAt(x, y));
    return static_cast<float>(sum / n);
}

class ThemeTest : public SettingsScreenTest {
protected:
    ThemeTest() { shot.renderer().ui()->recordLabels = true; }
    // The labels the player sees in a fresh picture.
    std::vector<engine::DrawnLabel> visibleLabels() {
        shot.take();
        std::vector<engine::DrawnLabel> out;
        for (const auto& l : shot.renderer().ui()->lastLabels())
            if (!l.covered && l.color.a > 0.5f) out.push_back(l);
        return out;
    }
    // The look rows close the list, below the fold of a phone's screen: pressed as a reader
    // of the screen would, by their buttons.
    void press(const std::string& rowName) { row(rowName)->getComponent<engine::Button>()->onClick.emit(); }
    std::string valueText(const std::string& rowName) {
        return row(rowName)->find("Value")->getComponent<engine::Label>()->text();
    }
    testing_support::Screenshot shot{app, 540, 960};
};

TEST_F(ThemeTest, TheThemeRowRetintsTheOpenSceneAndPopupAtOnceAndIsKept) {
    openSettings();
    ASSERT_EQ(ThemeManager::Current(), Theme::Light);
    EXPECT_EQ(valueText("Theme"), game::LocalizedText::T("kThemeLight"));
    const float lightScene = meanLuminance(shot.take());

    press("Theme");
    EXPECT_EQ(ThemeManager::Current(), Theme::Dark);
    EXPECT_EQ(valueText("Theme"), game::LocalizedText::T("kThemeDark"));
    EXPECT_EQ(engine::Prefs::getString(ThemeManager::k_theme), "dark");
    const float darkScene = meanLuminance(shot.take());
    EXPECT_LT(darkScene, lightScene * 0.5f) << "the open scene turned dark without being built again";

    // With a popup open, the next switches reach it too.
    tapRow("Language");
    ASSERT_NE(waitForPopup<game::LanguagePopupVC>(), nullptr);
    const float darkPopup = meanLuminance(shot.take());
    ThemeManager::SetTheme(Theme::Light);
    EXPECT_GT(meanLuminance(shot.take()), darkPopup * 1.8f) << "the open popup turned light again";

    ThemeManager::SetTheme(Theme::HighContrast);
    const auto labels = visibleLabels();
    ASSERT_FALSE(labels.empty());
    for (const auto& l : labels) EXPECT_GT(luminance(l.color), 0.99f) << l.text << ": high contrast text is white";

    // The choice outlives the session.
    engine::Prefs::unload();
    ThemeManager::Load();
    EXPECT_EQ(ThemeManager::Current(), Theme::HighContrast);
}

TEST_F(ThemeTest, TheTextSizeRowGrowsEveryLabelInsideItsBox) {
    openSettings();
    auto titleOf = [&](const std::string& rowName) {
        engine::Node* title = row(rowName)->find("Title");
        const std::string text = title->getComponent<engine::Label>()->text();
        for (const auto& l : visibleLabels())
            if (l.text == text) return l.rect;  // the Sound row is at the top, always in view
        ADD_FAILURE() << rowName << " title not drawn";
        return engine::Rect{};
    };
    const engine::Rect normal = titleOf("Sound");

    struct Step {
        int percent;
        float atLeast;  // the title's height, times its height at 100 %
    };
    for (const Step step : {Step{125, 1.15f}, Step{150, 1.3f}}) {
        press("TextSize");
        EXPECT_EQ(ThemeManager::TextSizePercent(), step.percent);
        EXPECT_EQ(valueText("TextSize"), std::to_string(step.percent) + " %");
        EXPECT_EQ(engine::Prefs::getInt(ThemeManager::k_textSize), step.percent);
        const engine::Rect grown = titleOf("Sound");
        EXPECT_GE(grown.height, normal.height * step.atLeast) << step.percent;
        // Every text of a row stays inside the row.
        const auto labels = visibleLabels();
        for (const char* name : {"Sound", "Language", "TurnOffAds", "Review", "WriteUs"}) {
            engine::Node* r = row(name);
            const engine::Rect box = r->getComponentInParent<engine::Canvas>()->toScreenPixels(r->worldRect());
            std::vector<engine::Label*> texts;
            r->getComponentsInChildren(texts);
            for (engine::Label* t : texts) {
                auto drawn = std::find_if(labels.begin(), labels.end(), [&](const engine::DrawnLabel& l) {
                    return l.text == t->text() && box.contains({l.rect.x + l.rect.width / 2, l.rect.y + l.rect.height / 2});
                });
                ASSERT_NE(drawn, labels.end()) << name << ": '" << t->text() << "' not drawn";
                EXPECT_TRUE(drawn->rect.x >= box.x - 1 && drawn->rect.xMax() <= box.xMax() + 1 && drawn->rect.y >= box.y - 1 &&
                            drawn->rect.yMax() <= box.yMax() + 1)
                    << name << ": '" << t->text() << "' spills out at " << step.percent << " %";
            }
        }
    }
    press("TextSize");
    EXPECT_EQ(ThemeManager::TextSizePercent(), 100) << "the row comes round to the authored size";
}

} // namespace

namespace {

// A long row name at a large text size wraps onto a second line at its full size and the row
// grows, in every language; only a single word wider than the line may shrink (it must not
// break inside).
class RowTitleTest : public ThemeTest, public ::testing::WithParamInterface<const char*> {
protected:
    ~RowTitleTest() override { ThemeManager::SetTextSizePercent(100); }
};

TEST_P(RowTitleTest, ALongRowNameWrapsAtItsSizeAndTheRowGrows) {
    engine::Prefs::setString("QPZ_savedLanguage", GetParam());
    engine::Prefs::save();
    openSettings();
    engine::Node* content = app.find(settings_screen_testing::kRows.substr(0, settings_screen_testing::kRows.size() - 1));
    ASSERT_NE(content, nullptr);
    const float ppu = content->getComponentInParent<engine::Canvas>()->scaleFactor();
    int wrapped = 0;
    for (int percent : ThemeManager::kTextSizes) {
        ThemeManager::SetTextSizePercent(percent);
        app.step(3);
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            engine::Node* rowNode = content->child(i);
            engine::Node* title = rowNode->find("Title");
            if (!title) continue;  // a gap
            const std::string what = std::string(GetParam()) + " " + rowNode->name() + " at " + std::to_string(percent) + " %";
            auto* label = title->getComponent<engine::Label>();
            const engine::Rect box = title->worldRect();
            const engine::TextLayout& drawn = engine::labelLayout(*label, {box.width, box.height}, ppu);
            const int full = static_cast<int>(std::lround(label->fontSize * percent / 100.0f * ppu));
            // Wrapping breaks at spaces only: a shrunk title is one whose longest word is wider
            // than its line.
            if (drawn.pixelSize < full - 1) {
                float widest = 0;
                std::istringstream words(label->text());
                for (std::string w; words >> w;) widest = std::max(widest, engine::layoutText(w, label->font, full, 0).width);
                EXPECT_GT(widest, box.width * ppu * 0.94f) << what << ": '" << label->text() << "' shrinks to " << drawn.pixelSize << " px";
            }
            EXPECT_LE(drawn.height, box.height * ppu + 1) << what << ": the text runs out of its place";
            for (const engine::TextLine& line : drawn.lines) EXPECT_LE(line.width, box.width * ppu + 1) << what;
            const engine::Rect face = rowNode->worldRect();
            EXPECT_TRUE(box.y >= face.y - 1 && box.yMax() <= face.yMax() + 1) << what << ": the title spills out of its row";
            if (drawn.lines.size() > 1) ++wrapped;
        }
    }
    if (std::string(GetParam()) != "en") {
        EXPECT_GT(wrapped, 0) << "some long names wrap";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RowTitleTest, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
