#include "settings/SettingsScene.h"

#include "app/DirectStart.h"
#include "app/SceneFrame.h"
#include "assets/ResourseQualityPicker.h"
#include "engine/core/BindWeak.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Focusable.h"
#include "engine/node/Graphic.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "assets/SafeAreaHelper.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/render/Appearance.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneRegistry.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsCellVC.h"
#include "settings/SettingsSC.h"
#include "settings/ThemeManager.h"
#include "ui/CheatPopupVC.h"
#include "ui/GamePopupTemplates.h"
#include "ui/ImageSwitchControl.h"
#include "ui/PopupsController.h"
#include "ui/TabBarButton.h"
#include "ui/TabBarVC.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const Color kInk = Color::rgba8(92, 58, 34);
const Color kSoftInk = Color::rgba8(138, 98, 66);
const Color kAccent = Color::rgba8(214, 84, 42);
const Color kCream = Color::rgba8(255, 243, 226);
const Color kRowFace = Color::rgba8(255, 252, 246);

constexpr float kRowWidth = 960;
constexpr float kRowHeight = 124;
// The tab pages get the height that these three areas leave: on a safe area 1920 high that is 1920
// - 420 - 150 - 176 = 1174.
constexpr float kTabBarHeight = 176;
constexpr float kTopArea = 420;      // top bar and logo
constexpr float kBottomArea = 150;   // version line and footer, above the tab bar

using engine::build::placeAt;
using engine::build::picture;
using engine::build::stretched;

// One line that shrinks to fit: the settings texts are longer in some languages.
engine::Label& text(Node& n, const std::string& value, float size, Color color) {
    auto& l = engine::build::text(n, value, size, color);
    l.autoSize = true;
    // The lower limit follows the wanted size: 46 may shrink to 27.6, and 80 to 48. Below that the
    // text shrinks no further, so a long translation still needs a wide enough box.
    l.minSize = size * 0.6f;
    return l;
}

// A label showing the text of `key`: the key goes in and the LocalizedText beside it puts the
// language's text in as soon as the texts are loaded (at once when they are), so a scene built
// before the managers are up never shows a key.
engine::Label& localized(Node& n, const std::string& key, float size, Color color) {
    engine::Label& l = text(n, key, size, color);
    n.addComponent<LocalizedText>();
    return l;
}

// Connects a button to a handler of the controller; the controller may die first.
void bind(engine::Button& button, SettingsSC& sc, void (SettingsSC::*handler)()) {
    sc.builderTaps += button.onClick.connect(engine::bindWeak(&sc, handler));
}

// A switch that cross-fades its on and off pictures; the tap area is its own node.
ImageSwitchControl& switchControl(Node& parent, Vec2 position) {
    Node& n = placeAt(parent, "Switch", {1, 0.5f}, position, {176, 100});
    auto& hit = n.addComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);
    n.addComponent<engine::Button>().pressedScale = 0.95f;
    Node& on = stretched(n, "On");
    picture(on, "settings/switch_on");
    Node& off = stretched(n, "Off");
    picture(off, "settings/switch_off");
    off.addComponent<engine::CanvasGroup>();
    auto& control = n.addComponent<ImageSwitchControl>();
    // The row's tap switches it: the row takes the focus and says the state.
    n.addComponent<engine::Focusable>().skip = true;
    ScreenReader::SpeakAs(parent, [row = engine::WeakRef<Node>(&parent), sw = engine::WeakRef<ImageSwitchControl>(&control)] {
        Node* title = row ? row->find("Title") : nullptr;
        auto* l = title ? title->getComponent<engine::Label>() : nullptr;
        return (l ? l->text() + ", " : std::string()) + LocalizedText::T(sw && sw->IsOn() ? "kFocusOn" : "kFocusOff");
    });
    control.imageOn = &on;
    control.imageOff = &off;
    return control;
}

constexpr float kTitleHeight = 84;

// Grows a row to its title's height at the player's text size, so that a long name (a
// translation, a large text size) wraps onto more lines at its own size instead of shrinking;
// only a single word too long for the line still shrinks, since it must not break inside. The
// icon and the accessory stay in the row's middle. Measured again when the text, the text size
// or the width change (the language and the text size change while the screen is open).
class RowHeightFit : public engine::Behaviour {
public:
    engine::WeakRef<engine::Label> title;

protected:
    void lateUpdate() override {
        engine::Label* l = title.get();
        auto* element = node().getComponent<engine::LayoutElement>();
        if (!l || !element) return;
        Node& t = l->node();
        const float size = l->fontSize * engine::Appearance::current().textScale;
        const float width = t.rect().sizeDelta.x;
        if (l->revision() == revision_ && size == size_ && width == width_) return;
        revision_ = l->revision();
        size_ = size;
        width_ = width;
        // Measured a little narrower than drawn: the picture lays the text out at whole pixel
        // sizes, which may run a line a few per cent wider than this measure.
        const float room = width * 0.96f;
        const float word = widestWord(*l, size);
        const float fitted = word > room ? size * room / word * 0.98f : size;
        l->autoSize = fitted < size;
        const float textHeight = std::max(kTitleHeight, wrappedHeight(*l, fitted, room) + 4);
        const float rowHeight = textHeight + kRowHeight - kTitleHeight;
        t.setSize({width, textHeight});
        element->preferredHeight = rowHeight;
        node().setSize({kRowWidth, rowHeight});
    }

private:
    // In canvas units, the text at `size` units.
    static float wrappedHeight(const engine::Label& l, float size, float width) {
        const int px = std::max(1, static_cast<int>(std::lround(size)));
        return engine::layoutText(l.text(), l.font, px, width, l.lineSpacing).height * size / static_cast<float>(px);
    }
    static float widestWord(const engine::Label& l, float size) {
        const int px = std::max(1, static_cast<int>(std::lround(size)));
        float widest = 0;
        std::size_t from = 0;
        const std::string& text = l.text();
        while (from < text.size()) {
            std::size_t to = text.find_first_of(" \n", from);
            if (to == std::string::npos) to = text.size();
            if (to > from) widest = std::max(widest, engine::layoutText(text.substr(from, to - from), l.font, px, 0).width);
            from = to + 1;
        }
        return widest * size / static_cast<float>(px);
    }

    unsigned revision_ = ~0u;
    float size_ = -1, width_ = -1;
};

// Plain pointers into the node tree, used only while the scene is being built. The button comes
// without a handler: the caller binds it, or leaves it unbound as the sound and language rows do.
struct Row {
    Node* node;
    engine::Button* button;
    SettingsCellVC* cell;
};

// A settings row: a cream card with a round icon, its name, and an accessory on the right.
Row row(Node& list, const std::string& name, const std::string& icon, const std::string& titleKey,
        float titleWidth = 700) {
    Node& n = list.addChild(name + "Row");
    n.rect().sizeDelta = {kRowWidth, kRowHeight};
    auto& le = n.addComponent<engine::LayoutElement>();
    le.preferredWidth = kRowWidth;
    le.preferredHeight = kRowHeight;
    auto& face = n.addComponent<engine::Image>();
    face.sprite = "ui/panel";
    face.type = engine::Image::Type::Sliced;
    face.borderScale = 0.8f;
    face.color = kRowFace;
    auto& button = n.addComponent<engine::Button>();
    button.pressedScale = 0.98f;
    auto& cell = n.addComponent<SettingsCellVC>();

    Node& iconNode = placeAt(n, "Icon", {0, 0.5f}, {80, 4}, {88, 88});
    picture(iconNode, icon);
    Node& title = n.addChild("Title");
    auto& r = title.rect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {0, 0.5f};
    r.pivot = {0, 0.5f};
    r.anchoredPosition = {150, 4};
    r.sizeDelta = {titleWidth, kTitleHeight};
    auto& l = localized(title, titleKey, 46, kInk);
    l.align = engine::TextAlign::Left;
    l.wrap = true;  // and the row grows (RowHeightFit) rather than the text shrink
    l.autoSize = false;
    n.addComponent<RowHeightFit>().title = &l;
    return {&n, &button, &cell};
}

void chevron(Node& rowNode) {
    Node& c = placeAt(rowNode, "Chevron", {1, 0.5f}, {-70, 4}, {56, 56});
    picture(c, "settings/icon_chevron_ink");
}

// A row that opens something: a chevron on the right, its tap bound to the controller.
Row linkRow(Node& list, const std::string& name, const std::string& icon, const std::string& titleKey,
            SettingsSC& sc, void (SettingsSC::*handler)()) {
    Row r = row(list, name, icon, titleKey);
    chevron(*r.node);
    bind(*r.button, sc, handler);
    return r;
}

// A row with a switch on the right that the row's own tap also turns; starts in state `on`.
ImageSwitchControl& switchRow(Node& list, const std::string& name, const std::string& icon,
                              const std::string& titleKey, bool on) {
    Row r = row(list, name, icon, titleKey, 560);
    ImageSwitchControl& sw = switchControl(*r.node, {-110, 2});
    r.cell->_switchControl = &sw;
    sw.SetOn(on, false);
    return sw;
}

// A gap between groups of rows.
void gap(Node& list, const std::string& name, float height) {
    Node& n = list.addChild(name);
    n.rect().sizeDelta = {kRowWidth, height};
    auto& le = n.addComponent<engine::LayoutElement>();
    le.preferredWidth = kRowWidth;
    le.preferredHeight = height;
}

Node& scrollList(Node& tab, float top, float bottom) {
    Node& list = tab.addChild("List");
    auto& r = list.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The anchors stretch with the tab, so sizeDelta is what is taken off its height, and the
    // shift moves the centre: top 100 and bottom 40 give 140 less height and a centre 30 lower.
    // Passing 0 and 0 fills the tab.
    r.sizeDelta = {0, -(top + bottom)};
    r.anchoredPosition = {0, (bottom - top) * 0.5f};
    list.addComponent<engine::RectMask2D>();
    auto& hit = list.addComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);  // drags between the rows scroll too
    auto& scroll = list.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;

    Node& content = list.addChild("Content");
    auto& cr = content.rect();
    // Anchored and pivoted at the top, so the content grows downwards and the first row stays in
    // place. The zero height is only a start; the size fitter sets it from the rows.
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 0};
    auto& g = content.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = 14;
    g.padding = {0, 0, 8, 24};
    g.childAlignment = engine::Alignment::UpperCenter;
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    content.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    return content;
}

// The current choice at the right of a row, kept up to date by the row's own taps.
engine::Label& rowValue(Node& rowNode, const std::string& value) {
    Node& n = rowNode.addChild("Value");
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = {1, 0.5f};
    r.pivot = {1, 0.5f};
    r.anchoredPosition = {-60, 4};
    r.sizeDelta = {340, 70};
    auto& l = text(n, value, 40, kSoftInk);
    l.align = engine::TextAlign::Right;
    return l;
}

const char* themeKey(Theme theme) {
    switch (theme) {
    case Theme::Light: return "kThemeLight";
    case Theme::Dark: return "kThemeDark";
    case Theme::HighContrast: return "kThemeHighContrast";
    }
    return "kThemeLight";
}

std::string textSizeName(int percent) { return std::to_string(percent) + " %"; }

// Theme and text size: a tap on the row moves to the next choice, applied at once; switches
// for reduced motion and the board's colour-blind palette.
void buildLookRows(Node& list, SettingsSC& sc) {
    Row theme = row(list, "Theme", "settings/icon_theme", "kTheme", 360);
    // The value starts as its key so that a scene built before the texts are loaded shows the
    // text once they are, like every other label here; a tap comes later and sets the text.
    engine::Label& themeLabel = rowValue(*theme.node, themeKey(ThemeManager::Current()));
    themeLabel.node().addComponent<LocalizedText>();
    engine::WeakRef<engine::Label> themeValue(&themeLabel);
    sc.builderTaps += theme.button->onClick.connect([themeValue] {
        const Theme next = static_cast<Theme>((static_cast<int>(ThemeManager::Current()) + 1) % 3);
        ThemeManager::SetTheme(next);
        if (engine::Label* l = themeValue.get()) l->setText(LocalizedText::T(themeKey(next)));
    });

    Row size = row(list, "TextSize", "settings/icon_text_size", "kTextSize", 400);
    engine::WeakRef<engine::Label> sizeValue(&rowValue(*size.node, textSizeName(ThemeManager::TextSizePercent())));
    sc.builderTaps += size.button->onClick.connect([sizeValue] {
        const auto& sizes = ThemeManager::kTextSizes;
        std::size_t i = 0;
        while (i < std::size(sizes) && sizes[i] != ThemeManager::TextSizePercent()) ++i;
        const int next = sizes[(i + 1) % std::size(sizes)];
        ThemeManager::SetTextSizePercent(next);
        if (engine::Label* l = sizeValue.get()) l->setText(textSizeName(next));
    });

    ImageSwitchControl& motionSwitch =
        switchRow(list, "ReduceMotion", "settings/icon_motion", "kReduceMotion", ThemeManager::ReduceMotion());
    sc.builderTaps += motionSwitch.SwitchDidChangeState.connect(
        [](bool isOn, ImageSwitchControl&) { ThemeManager::SetReduceMotion(isOn); });

    ImageSwitchControl& paletteSwitch = switchRow(list, "ColourBlind", "settings/icon_palette", "kColourBlindBoard",
                                                  ThemeManager::ColourBlindPalette());
    sc.builderTaps += paletteSwitch.SwitchDidChangeState.connect(
        [](bool isOn, ImageSwitchControl&) { ThemeManager::SetColourBlindPalette(isOn); });

    // The look can change while the screen is open without a tap on it (the command line's
    // --theme/--text-size after the first scene is built, a restored backup): the rows follow.
    engine::WeakRef<ImageSwitchControl> motionRef(&motionSwitch);
    engine::WeakRef<ImageSwitchControl> paletteRef(&paletteSwitch);
    sc.builderTaps += ThemeManager::Changed().connect([themeValue, sizeValue, motionRef, paletteRef] {
        if (engine::Label* l = themeValue.get()) l->setText(LocalizedText::T(themeKey(ThemeManager::Current())));
        if (engine::Label* l = sizeValue.get()) l->setText(textSizeName(ThemeManager::TextSizePercent()));
        if (ImageSwitchControl* s = motionRef.get()) s->SetOn(ThemeManager::ReduceMotion(), false);
        if (ImageSwitchControl* s = paletteRef.get()) s->SetOn(ThemeManager::ColourBlindPalette(), false);
    });
}

// The screen reader: a switch, spoken through speech-dispatcher where it is installed.
void buildScreenReaderRow(Node& list, SettingsSC& sc) {
    ImageSwitchControl& readerSwitch = switchRow(list, "ScreenReader", "settings/icon_screen_reader", "kScreenReader",
                                                 ScreenReader::Instance().IsOn());
    sc._screenReaderSwitch = &readerSwitch;
    sc.builderTaps += readerSwitch.SwitchDidChangeState.connect(
        [](bool isOn, ImageSwitchControl&) { ScreenReader::Instance().SetOn(isOn); });
}

void buildSettingsTab(Node& tab, SettingsSC& sc) {
    Node& list = scrollList(tab, 0, 0);

    Row sound = row(list, "Sound", "settings/icon_sound", "kSound", 560);
    ImageSwitchControl& sw = switchControl(*sound.node, {-110, 2});
    sound.cell->_switchControl = &sw;
    sc._soundsSwitch = &sw;
    if (Node* icon = sound.node->find("Icon")) sc._soundIcon = icon->getComponent<engine::Image>();
    sc.builderTaps += sw.SwitchDidChangeState.connect(
        engine::bindWeak(&sc, [](SettingsSC& s, bool isOn, ImageSwitchControl&) { s.SoundSwitchTapped(isOn); }));

    Row language = row(list, "Language", "settings/icon_language", "kLanguage", 360);
    Node& name = language.node->addChild("Current");
    {
        auto& r = name.rect();
        r.anchorMin = r.anchorMax = {1, 0.5f};
        r.pivot = {1, 0.5f};
        r.anchoredPosition = {-170, 4};
        r.sizeDelta = {260, 70};
        auto& l = text(name, "", 40, kSoftInk);
        l.align = engine::TextAlign::Right;
        sc._languageLabel = &l;
    }
    Node& flag = placeAt(*language.node, "Flag", {1, 0.5f}, {-92, 4}, {96, 96});
    auto& flagImage = picture(flag, "flag_en", true);
    auto& flagButton = flag.addComponent<engine::Button>();
    flagButton.pressedScale = 0.9f;
    bind(flagButton, sc, &SettingsSC::LanguageBtnTapped);
    language.cell->_imageControl = &flagButton;
    flag.addComponent<engine::Focusable>().skip = true;  // the row's tap opens the same list
    sc._languageImage = &flagImage;

    Row ads = linkRow(list, "TurnOffAds", "settings/icon_no_ads", "kTurnOffAds", sc, &SettingsSC::TurnOffAdsBtnTapped);
    sc._turnOffAds = ads.node;

    gap(list, "SupportGap", 6);
    linkRow(list, "Review", "settings/icon_star", "kRateGame", sc, &SettingsSC::ReviewBtnTapped);
    linkRow(list, "WriteUs", "settings/icon_mail", "kWriteUs", sc, &SettingsSC::WriteUsBtnTapped);
    Row community = linkRow(list, "Community", "settings/icon_community", "kCommunity", sc, &SettingsSC::FBBtnTapped);
    sc._fbCommunityBtn = community.node;

    gap(list, "LegalGap", 6);
    linkRow(list, "PrivacyPolicy", "settings/icon_document", "kPrivacyPolicy", sc, &SettingsSC::PrivacyPolicyBtnTapped);
    linkRow(list, "Terms", "settings/icon_terms", "kTermsOfUse", sc, &SettingsSC::TermsBtnTapped);

    // Moving progress to another machine: the last group, below the legal pages.
    gap(list, "ProgressGap", 6);
    linkRow(list, "BackupProgress", "settings/icon_backup", "kBackupProgress",
            sc, &SettingsSC::BackupProgressBtnTapped);
    linkRow(list, "RestoreProgress", "settings/icon_restore", "kRestoreProgress",
            sc, &SettingsSC::RestoreProgressBtnTapped);

    // The look of the game, last, so the rows above keep their places.
    gap(list, "LookGap", 6);
    buildLookRows(list, sc);
    buildScreenReaderRow(list, sc);
}

void buildGameInfoTab(Node& tab) {
    Node& card = tab.addChild("Card");
    auto& r = card.rect();
    r.anchorMin = {0.5f, 1};
    r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -10};
    r.sizeDelta = {kRowWidth, 1000};
    auto& face = card.addComponent<engine::Image>();
    face.sprite = "ui/panel";
    face.type = engine::Image::Type::Sliced;
    face.color = kRowFace;
    face.raycastTarget = false;
    auto& g = card.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = 34;
    g.padding = {56, 56, 54, 60};
    g.childAlignment = engine::Alignment::UpperCenter;
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    card.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    Node& title = card.addChild("Title");
    auto& tl = localized(title, "kGameInfoTitle", 60, kAccent);
    tl.autoSize = false;
    title.addComponent<engine::LayoutElement>().flexibleWidth = 1;
    const char* icons[] = {"settings/info_letters", "settings/info_words", "ui/star_filled", "ui/bulb"};
    for (int i = 1; i <= 4; ++i) {
        Node& item = card.addChild("Item" + std::to_string(i));
        auto& itemLayout = item.addComponent<engine::LayoutElement>();
        itemLayout.flexibleWidth = 1;
        itemLayout.minHeight = itemLayout.preferredHeight = 190;
        Node& icon = placeAt(item, "Icon", {0, 1}, {50, -58}, {96, 96});
        picture(icon, icons[i - 1]);
        Node& body = item.addChild("Text");
        auto& br = body.rect();
        br.anchorMin = {0, 0};
        br.anchorMax = {1, 1};
        br.sizeDelta = {-130, 0};
        br.anchoredPosition = {65, 0};
        auto& bl = body.addComponent<engine::Label>();
        bl.setText("kGameInfo_" + std::to_string(i));
        bl.node().addComponent<LocalizedText>();
        bl.fontSize = 37;
        bl.color = kInk;
        bl.lineSpacing = 1.12f;
        bl.align = engine::TextAlign::Left;
        bl.autoSize = true;
        bl.minSize = 28;
    }
}

Node& tabButton(Node& container, const std::string& name, const std::string& icon, const std::string& titleKey) {
    Node& n = container.addChild(name);
    auto& le = n.addComponent<engine::LayoutElement>();
    le.flexibleWidth = 1;
    auto& face = n.addComponent<engine::Image>();
    face.color = Color(1, 1, 1, 0);
    n.addComponent<engine::Button>().pressedScale = 0.96f;
    auto& tb = n.addComponent<TabBarButton>();
    Node& iconNode = placeAt(n, "Icon", {0.5f, 1}, {0, -62}, {84, 84});
    picture(iconNode, icon);
    Node& label = placeAt(n, "Label", {0.5f, 1}, {0, -134}, {400, 50});
    localized(label, titleKey, 36, kInk);
    tb.imgIcon = &iconNode;
    tb.buttonLabel = &label;
    // An unselected tab is dimmed, darker on the side that faces the selected one.
    auto shade = [&n](const char* shadeName, Vec2 anchorMin, Vec2 anchorMax, float alpha) -> Node& {
        Node& s = n.addChild(shadeName);
        auto& r = s.rect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = {0, 0};
        auto& img = s.addComponent<engine::Image>();
        img.color = Color(0.45f, 0.25f, 0.12f, alpha);
        img.raycastTarget = false;
        s.setActive(false);
        return s;
    };
    tb.shadingImgLeft = &shade("ShadeLeft", {0, 0}, {1, 1}, 0.10f);
    tb.shadingImgMid = &shade("ShadeMid", {0, 0}, {1, 1}, 0.10f);
    tb.shadingImgRight = &shade("ShadeRight", {0, 0}, {1, 1}, 0.10f);
    return n;
}

} // namespace

void BuildSettingsScene(Node& root) {
    // Opened first (--scene), it brings the managers up itself, so its texts are the
    // language's and not their keys.
    BuildDirectStart(root);
    Node& canvas = SceneFrame::Canvas(root);
    SceneFrame::PictureBackground(canvas, "background");

    Node& scene = root.addChild("SettingsScene");
    auto& sc = scene.addComponent<SettingsSC>();

    Node& safe = stretched(canvas, "Safe");
    safe.addComponent<SafeAreaHelper>();

    Node& bar = safe.addChild("TopBar");
    {
        auto& r = bar.rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 190};
    }
    Node& back = placeAt(bar, "BackButton", {0, 1}, {100, -95}, {132, 132});
    picture(back, "game/round_teal", true);
    auto& backButton = back.addComponent<engine::Button>();
    backButton.pressedScale = 0.9f;
    Node& backIcon = placeAt(back, "Icon", {0.5f, 0.5f}, {-2, 6}, {76, 76});
    picture(backIcon, "settings/icon_back");
    bind(backButton, sc, &SettingsSC::BackBtnTapped);
    ScreenReader::SpeakAs(back, "kFocusBack");
    Node& title = placeAt(bar, "Title", {0.5f, 1}, {0, -95}, {640, 110});
    auto& titleLabel = localized(title, "kSettingsTitle", 80, kAccent);
    titleLabel.shadowOffset = {0, -4};
    titleLabel.shadowColor = Color(1, 1, 1, 0.85f);
    titleLabel.outlineWidth = 2;
    titleLabel.outlineColor = Color(1, 1, 1, 0.9f);

    // The logo, tapped a number of times, opens the testers' popup.
    Node& logo = placeAt(safe, "Logo", {0.5f, 1}, {0, -300}, {720, 200});
    auto& logoHit = logo.addComponent<engine::Image>();
    logoHit.color = Color(1, 1, 1, 0);
    auto& logoButton = logo.addComponent<engine::Button>();
    logoButton.pressedScale = 0.97f;
    bind(logoButton, sc, &SettingsSC::LogoTapped);
    logo.addComponent<engine::Focusable>().skip = true;  // the testers' door, not a control
    Node& flower = placeAt(logo, "Flower", {0.5f, 0.5f}, {-240, 0}, {200, 200});
    ResourseQualityPicker::Show(picture(flower, ""), "logo");
    Node& word = placeAt(logo, "Name", {0.5f, 0.5f}, {100, 8}, {480, 130});
    auto& wordLabel = text(word, "Letterbloom", 96, Color::rgba8(255, 140, 60));
    wordLabel.outlineWidth = 5;
    wordLabel.outlineColor = Color(1, 1, 1, 1);
    wordLabel.shadowOffset = {0, -6};
    wordLabel.shadowColor = Color::rgba8(170, 80, 30, 110);

    Node& tabs = safe.addChild("Tabs");
    {
        auto& r = tabs.rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, -(kTopArea + kBottomArea + kTabBarHeight)};
        r.anchoredPosition = {0, (kBottomArea + kTabBarHeight - kTopArea) * 0.5f};
    }
    Node& settingsTab = stretched(tabs, "SettingsTab");
    buildSettingsTab(settingsTab, sc);
    Node& infoTab = stretched(tabs, "GameInfoTab");
    buildGameInfoTab(infoTab);
    infoTab.setActive(false);

    Node& version = placeAt(safe, "Version", {0.5f, 0}, {0, kTabBarHeight + 100}, {960, 50});
    sc._appVersionsLabel = &text(version, "", 34, kSoftInk);
    Node& footer = placeAt(safe, "Footer", {0.5f, 0}, {0, kTabBarHeight + 50}, {960, 44});
    sc._footerLabel = &text(footer, "", 28, kSoftInk);

    // The tab bar keeps clear of the unsafe edges itself, so it sits on the canvas.
    Node& tabBar = canvas.addChild("TabBar");
    {
        auto& r = tabBar.rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.sizeDelta = {0, kTabBarHeight};
    }
    auto& barFace = tabBar.addComponent<engine::Image>();
    barFace.color = kCream;
    Node& edge = tabBar.addChild("Edge");
    {
        auto& r = edge.rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 0};
        r.sizeDelta = {0, 6};
        auto& img = edge.addComponent<engine::Image>();
        img.color = Color::rgba8(240, 206, 170);
        img.raycastTarget = false;
    }
    Node& buttons = stretched(tabBar, "Buttons");
    auto& row = buttons.addComponent<engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = true;
    tabButton(buttons, "SettingsTabButton", "settings/icon_tab_settings", "kTabSettings");
    tabButton(buttons, "GameInfoTabButton", "settings/icon_tab_info", "kTabGameInfo");
    auto& tabBarVC = tabBar.addComponent<TabBarVC>();
    tabBarVC.fullScreenRectTransform = &canvas;
    tabBarVC.tabButtonsContainer = &buttons;
    tabBarVC.tabViews = {&settingsTab, &infoTab};
    sc._tabBarVC = &tabBarVC;
    // The header names the tab on show: Settings, or About.
    {
        engine::WeakRef<engine::Label> header(&titleLabel);
        sc.builderTaps += tabBarVC.TabViewDidSelected.connect([header](int index) {
            if (engine::Label* l = header.get()) l->setText(LocalizedText::T(index == 1 ? "kTabGameInfo" : "kSettingsTitle"));
        });
    }

    PopupsController& popups = SceneFrame::CanvasPopups(canvas);
    GamePopupTemplates::AddTo(popups);
    popups.sceneSpecificPopups.push_back(CheatPopupVC::Template());
    sc._popupsController = &popups;

    // The scene opens covered and fades in at once.
    SceneFrame::FadingInFader(canvas);
}

// SettingsSC looks the scene up by its enum name before opening it again after a language switch,
// so kSettingsSceneName has to be that same text.
void RegisterSettingsScene(engine::SceneRegistry& registry) { registry.add(kSettingsSceneName, BuildSettingsScene); }

} // namespace game
