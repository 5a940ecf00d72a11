/*
 * Connects the settings screen's taps to the managers that hold the state, then redraws the
 * widgets from those managers. On start it waits for the app's startup and for a content reload
 * left running by a language switch, and only then fills in the view and reports itself ready. A
 * language switch spans two lives of the screen: the old one starts the reload, records it in a
 * static and opens the scene again, and the new one waits on that record. Leaving for the main
 * menu and switching language share one flag, so whichever begins first blocks the other. Most
 * handlers check their manager or widget for null, so a partly built scene loses single functions
 * and the rest keeps working.
 */
#include "settings/SettingsSC.h"

#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "app/SceneFader.h"
#include "app/StartupManager.h"
#include "content/AppCommonConfigData.h"
#include "content/AppConfigData.h"
#include "content/ButtonConfig.h"
#include "content/GameDataManager.h"
#include "engine/core/BindWeak.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "content/ButtonConfig.h"
#include "engine/core/Files.h"
#include "content/GameDataManager.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressBackup.h"
#include "progress/SavedGamesServiceDesktop.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/SceneRegistry.h"
#include "monetization/AdsManager.h"
#include "progress/DateTime.h"
#include "progress/PlayerData.h"
#include "services/NativeAppReviewPresenter.h"
#include "services/ScreenReader.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "settings/MusicDirector.h"
#include "settings/SettingsManager.h"
#include "settings/SoundsManager.h"
#include "ui/ImageSwitchControl.h"
#include "ui/LanguagePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/TabBarVC.h"
#include "worddb/WordsDatabaseManager.h"

namespace game {

namespace {

// The content reload after a language switch: started on a manager (it outlives the settings
// scene, which opens again meanwhile) and watched by the next settings scene.
struct Reload {
    // The owner tells the handle's world: a handle of an earlier world (tests) reads as done.
    engine::WeakRef<engine::Behaviour> owner;
    // Assigned together with the owner; ContentReloading() asks the scheduler about it only while
    // the owner is alive.
    engine::RoutineHandle handle;
};
// One record for the whole process, created on first use. It has to outlive the controller,
// because the settings scene that writes it is replaced by the one that reads it. A later language
// switch overwrites it, so only the newest reload is watched.
Reload& reload() {
    static Reload r;
    return r;
}

// Runs the two initializations one after the other: game data first, and the word database only
// once that has finished. A manager that doesn't exist is skipped, so the routine still reaches
// its end and the waiting scene is released.
engine::Routine ReloadContentForLanguage() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        engine::Routine init = data->Initialize();
        co_await std::move(init);
    }
    if (WordsDatabaseManager* words = WordsDatabaseManager::Instance()) {
        engine::Routine init = words->Initialize();
        co_await std::move(init);
    }
}

// Looks the scene up by its enumerator's name, so a scene must be registered under exactly that
// text to be found.
bool sceneRegistered(SceneType type) {
    return engine::World::current().scenes().has(std::string(enumName(type)));
}

} // namespace

// The order of the checks matters: with no reload recorded, or its owner gone, the answer is false
// before the world is touched, and World::current() is asked for only after World::exists() has
// said yes.
bool SettingsSC::ContentReloading() {
    const Reload& r = reload();
    return r.owner && engine::World::exists() && engine::World::current().scheduler().running(r.handle);
}

void SettingsSC::start() {
    // Here, not in onEnable: the scene sets the tab bar after adding this controller.
    if (TabBarVC* tabs = _tabBarVC.get()) {
        tabSelected_ = tabs->TabViewDidSelected.connect(engine::bindWeak(this, &SettingsSC::TabViewDidSelected));
    }
    // Filling the view takes several waits, so it runs as a routine; until it ends IsReady() stays
    // false.
    startRoutine(StartRoutine());
}

// Waits for startup first, since the managers read by UpdateView() are ready only after it. The
// view is filled once, at the end.
engine::Routine SettingsSC::StartRoutine() {
    engine::Routine startup = StartupManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(startup);
    MusicDirector::Request(MusicMood::Calm);
    // After a language switch the scene opens at once; its version line and texts wait for the
    // new language's content and word database.
    auto reloaded = engine::until([] { return !ContentReloading(); });
    co_await reloaded;
    if (TabBarVC* tabs = _tabBarVC.get()) tabs->SelectTabWithIndex(0);
    UpdateView();
    ready_ = true;
}

// The back key is connected on enable and cut in onDisable(), so a disabled controller doesn't
// react to it.
void SettingsSC::onEnable() {
    backKey_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect(engine::bindWeak(this, &SettingsSC::OnHardwareBackBtnTapped));
}

void SettingsSC::onDisable() { backKey_.disconnect(); }

void SettingsSC::OnHardwareBackBtnTapped() {
    PopupsController* popups = _popupsController.get();
    // While a popup is open the key must not leave the scene underneath it. Without a popup stack
    // nothing can be open, and the key works like the back button.
    if (popups && popups->HasActivePopup()) return;
    BackBtnTapped();
}

void SettingsSC::BackBtnTapped() {
    // Already set by an earlier back tap or by SwitchLanguage(); a second scene change must not
    // start on top of the first.
    if (leaving_) return;
    if (!sceneRegistered(SceneType::MainMenuScene)) {
        // Opening a scene that is not there would leave the fader down over this one.
        engine::Log::error("SettingsSC: MainMenuScene is not registered; staying in the settings");
        return;
    }
    // Set only after the registration check, so a refused attempt leaves the back button usable.
    leaving_ = true;
    ScenesHelper::Open(SceneType::MainMenuScene);
}

void SettingsSC::SoundSwitchTapped(bool isOn) {
    engine::Log::message("SettingsSC: SoundSwitchTapped");
    // The icon changes before the manager is looked up, so it matches the switch even when there
    // is no manager to obey it.
    ShowSoundIcon(isOn);
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) {
        engine::Log::error("SettingsSC: no SoundsManager; the sound switch changes nothing");
        return;
    }
    // One switch governs both.
    sounds->SetMusicEnabled(isOn);
    sounds->SetSoundEnabled(isOn);
}

void SettingsSC::ShowSoundIcon(bool isOn) {
    if (engine::Image* icon = _soundIcon.get()) icon->sprite = isOn ? k_SoundOnIcon : k_SoundOffIcon;
}

void SettingsSC::TurnOffAdsBtnTapped() {
    engine::Log::message("SettingsSC: TurnOffAdsBtnTapped");
    if (GameDataManager* data = GameDataManager::Instance()) {
        // A copy is changed and handed back through ChangePlayerData(); editing the copy alone
        // would alter nothing.
        PlayerData player = data->PlayerData();
        player.SetEnableAds(false);
        // Saved at once: the flag must hold at the next start even if nothing else is saved.
        data->ChangePlayerData(player);
    }
    AdsManager::Instance().DisableAds(true);
    // Hides the row straight away; on later openings UpdateView() hides it by asking AdsManager.
    if (engine::Node* n = _turnOffAds.get()) n->setActive(false);
    // Free and at once; the player is told what stopped, what stays, and thanked.
    ShowMessage("", {LocalizedText::T("kAdsOffWhatChanges"), LocalizedText::T("kAdsOffThanks")});
}

void SettingsSC::LanguageBtnTapped() {
    engine::Log::message("SettingsSC: LanguageBtnTapped");
    ShowDialogSwitchLanguage();
}

void SettingsSC::ShowDialogSwitchLanguage() {
    engine::Log::message("SettingsSC: ShowDialogSwitchLanguage");
    PopupsController* popups = _popupsController.get();
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!popups || !localization) {
        engine::Log::error("SettingsSC: no popup stack or localization manager; no language choice");
        return;
    }
    if (popups->GetCurrentPopupVC<LanguagePopupVC>()) return;  // already open (a double tap)
    auto* popup = popups->Create<LanguagePopupVC>();
    if (!popup) {
        engine::Log::error("SettingsSC: the popup stack has no language popup");
        return;
    }
    // The language names and flags are handed over before Setup(), and the popup is shown only
    // after both.
    popup->appLanguageData = _appLanguageData;
    popup->Setup(localization->CurrentLanguage(), localization->SupportedLanguages(), engine::bindWeak(this, &SettingsSC::SwitchLanguage));
    popup->Show();
}

void SettingsSC::SwitchLanguage(SystemLanguage language) {
    // The popup closes first, even when the switch is then turned down because there is no
    // localization manager or the scene is already being left.
    if (PopupsController* popups = _popupsController.get()) popups->HideFrontPopup();
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization || leaving_) return;
    leaving_ = true;
    // The callback captures nothing from the controller, so it stays valid if the controller is
    // gone by the time it runs.
    localization->SwitchLanguage(language, [](bool) {
        // Whatever the outcome: content and word database follow the language now in use,
        // and the scene is built again in it.
        engine::Behaviour* owner = GameDataManager::Instance();
        // The owner only hosts the routine, which looks up both managers itself, so either one
        // will do. With neither, no reload is started and the scene simply opens again.
        if (!owner) owner = WordsDatabaseManager::Instance();
        // Must come before the scene is opened: the new controller checks ContentReloading() in
        // StartRoutine(), and without the record it would draw the version line from the old
        // content.
        if (owner) reload() = Reload{engine::WeakRef<engine::Behaviour>(owner), owner->startRoutine(ReloadContentForLanguage())};
        if (sceneRegistered(SceneType::SettingsScene)) ScenesHelper::Open(SceneType::SettingsScene);
    });
}

void SettingsSC::OpenLink(const std::string& link) {
    // The opener takes http, https and mailto addresses only and never passes them to a shell.
    if (engine::LinkOpener::open(link)) return;
    LinkNotOpened(link);
}

void SettingsSC::LinkNotOpened(const std::string& link) {
    // An empty address is shown as a dash, so the message never has a blank where the link
    // belongs.
    ShowMessage("", {LocalizedText::T("kLinkNotOpened", link.empty() ? "—" : engine::LinkOpener::shownForm(link))});
}

namespace {
// Gives a pointer to the shared configuration, not a copy, or null without a SettingsManager, in
// which case the link handlers do nothing. Callers use it at once and don't keep it.
const AppCommonConfigData* common() {
    SettingsManager* s = SettingsManager::Instance();
    return s ? &s->AppConfigData().Common() : nullptr;
}
} // namespace

void SettingsSC::ReviewBtnTapped() {
    engine::Log::message("SettingsSC: ReviewBtnTapped");
    SettingsManager* s = SettingsManager::Instance();
    if (!s) return;
    // The same way to the store page as the review prompt's.
    const std::string link = s->GetStoreLink();
    // The presenter opens the link here instead of OpenLink(), so a failure has to be reported by
    // hand to give the player the same message.
    if (!NativeAppReviewPresenter(link).OpenStoreLinkNow(true)) LinkNotOpened(link);
}

void SettingsSC::WriteUsBtnTapped() {
    engine::Log::message("SettingsSC: WriteUsBtnTapped");
    if (SettingsManager* s = SettingsManager::Instance()) OpenLink(s->GetSupportEmailString());
}

// Opens the same support mail as WriteUsBtnTapped(); only the log line differs.
void SettingsSC::SupportLinkBtnTapped() {
    engine::Log::message("SettingsSC: SupportLinkBtnTapped");
    if (SettingsManager* s = SettingsManager::Instance()) OpenLink(s->GetSupportEmailString());
}

void SettingsSC::VKBtnTapped() {
    engine::Log::message("SettingsSC: VKBtnTapped");
    if (auto* c = common()) OpenLink(c->VkLink());
}

void SettingsSC::FBBtnTapped() {
    engine::Log::message("SettingsSC: FBBtnTapped");
    if (auto* c = common()) OpenLink(c->FbLink());
}

void SettingsSC::SiteLinkBtnTapped() {
    engine::Log::message("SettingsSC: SiteLinkBtnTapped");
    if (auto* c = common()) OpenLink(c->AppSiteLink());
}

void SettingsSC::PrivacyPolicyBtnTapped() {
    engine::Log::message("SettingsSC: PrivacyPolicyBtnTapped");
    if (auto* c = common()) OpenLink(c->AppPolicyLink());
}

void SettingsSC::TermsBtnTapped() {
    engine::Log::message("SettingsSC: TermsBtnTapped");
    if (auto* c = common()) OpenLink(c->AppTermsLink());
}

void SettingsSC::OtherOurGamesBtnTapped() { engine::Log::message("SettingsSC: OtherOurGamesBtnTapped"); }

void SettingsSC::TabViewDidSelected(int) {}

// Counts taps up to the threshold and starts over. With the default of 5, taps one to four only
// count, the fifth resets the counter to 0 and opens the popup, and the next opening takes five
// more. The taps need not be quick, as no time is measured.
void SettingsSC::LogoTapped() {
    ++_logoTapCount;
    if (_logoTapCount != _logoTapCountForOpenCheatPopup) return;
    // Reset before the popup is created, so a failed attempt also starts a new count.
    _logoTapCount = 0;
    PopupsController* popups = _popupsController.get();
    auto* popup = popups ? popups->Create<CheatPopupVC>() : nullptr;
    if (!popup) {
        engine::Log::error("SettingsSC: the popup stack has no debug popup");
        return;
    }
    popup->Setup(engine::bindWeak(this, &SettingsSC::CheatPopupSwitchTapped));
    popup->Show();
}

// Handles only the ads switch and ignores the other types. The state goes to three places that
// must agree: the in-memory setting, AdsManager and the player's data.
void SettingsSC::CheatPopupSwitchTapped(CheatPopupVC::SwitchType switchType, ImageSwitchControl& switchControl) {
    if (switchType != CheatPopupVC::SwitchType::EnableAds) return;
    engine::Log::message("SettingsSC: SwitchType.EnableAds Tapped");
    const bool on = switchControl.IsOn();
    if (SettingsManager* s = SettingsManager::Instance()) s->SetEnableAds(on);
    // The sense is inverted here: switch on means DisableAds(false), switch off means
    // DisableAds(true).
    AdsManager::Instance().DisableAds(!on);
    if (GameDataManager* data = GameDataManager::Instance()) {
        PlayerData player = data->PlayerData();
        player.SetEnableAds(on);
        data->ChangePlayerData(player);
    }
    // Brings the "turn off ads" row back or hides it to match the new state.
    UpdateView();
}

std::string SettingsSC::FooterText(int year) {
    return LocalizedText::T("kFooter", std::to_string(year));
}

// Without a word database manager the database part shows the kFailToLoad text, so the line is
// always complete. The space stands before the database label and none follows it: labels "V:" and
// "DB:" with versions 1.2 and 7 give "V: 1.2 DB:7".
std::string SettingsSC::VersionLine() {
    WordsDatabaseManager* words = WordsDatabaseManager::Instance();
    const std::string db = words ? words->Version() : std::string(WordsDatabaseManager::kFailToLoad);
    return LocalizedText::T(k_Version) + " " + SettingsManager::ApplicationVersion() + " " + LocalizedText::T(k_DB) + db;
}

// Reads everything afresh from the managers and keeps no state of its own, so it can be called
// again after any change. Each widget is optional.
void SettingsSC::UpdateView() {
    if (ImageSwitchControl* s = _soundsSwitch.get()) {
        SoundsManager* sounds = SoundsManager::Instance();
        // Only the sound flag is read; music has no separate display because SoundSwitchTapped()
        // sets both to the same value. With no manager the switch shows off.
        s->SetOn(sounds ? sounds->SoundEnabled() : false, false);
        ShowSoundIcon(s->IsOn());
    }
    if (ImageSwitchControl* s = _screenReaderSwitch.get()) s->SetOn(ScreenReader::Instance().IsOn(), false);
    if (engine::Node* ads = _turnOffAds.get()) ads->setActive(!AdsManager::Instance().MandatoryAdsDisabled());

    const SystemLanguage current =
        LocalizationManager::Instance() ? LocalizationManager::Instance()->CurrentLanguage() : SystemLanguage::English;
    if (engine::Image* flag = _languageImage.get()) flag->sprite = _appLanguageData.GetLanguageImage(current);
    if (engine::Label* name = _languageLabel.get()) name->setText(_appLanguageData.GetLanguageLabel(current));

    if (engine::Label* footer = _footerLabel.get()) footer->setText(FooterText(DateTime::Now().year));
    if (engine::Label* version = _appVersionsLabel.get()) version->setText(VersionLine());

    // The community page is not offered on devices set to Russian, whatever the game's language.
    if (engine::Node* fb = _fbCommunityBtn.get()) fb->setActive(DeviceSystemLanguage() != SystemLanguage::Russian);
}

} // namespace game

namespace game {

// Does nothing when the popup can't be created, so callers need no check of their own. The OK
// button carries an empty function, having no action beyond the popup's own handling.
void SettingsSC::ShowMessage(const std::string& title, const std::vector<std::string>& messages) {
    PopupsController* popups = _popupsController.get();
    MessagePopupVC* popup = popups ? popups->Create<MessagePopupVC>() : nullptr;
    if (!popup) return;
    std::vector<ButtonConfig> buttons;
    buttons.emplace_back(LocalizedText::T("kOk"), ButtonColor::Orange, std::function<void()>());
    popup->Setup(title, messages, std::move(buttons), "", engine::TextAlign::Center);
    popup->Show();
}

// Ignored while a popup is open, since the result is itself shown in one. Success names the file's
// path, failure names the folder.
void SettingsSC::BackupProgressBtnTapped() {
    if (PopupsController* popups = _popupsController.get(); !popups || popups->HasActivePopup()) return;
    auto service = SavedGamesServiceProvider::CreateGameService();
    bool saved = false;
    // The callback writes to a local that is read on the next line, so this relies on SaveGame()
    // calling it before returning. A service that answers later would need a different flow here.
    service->SaveGame(ProgressBackup::kSavedGameName, ProgressBackup::Create(), [&saved](bool ok) { saved = ok; });
    if (saved)
        ShowMessage(LocalizedText::T("kBackupProgress"),
                    {LocalizedText::T("kBackupDone"), SavedGamesServiceDesktop::PathOf(ProgressBackup::kSavedGameName)});
    else
        ShowMessage(LocalizedText::T("kBackupProgress"),
                    {LocalizedText::T("kBackupFailed"), SavedGamesServiceDesktop::Folder()});
}

// Works in two stages: a plan is made and shown first, and the saved progress is touched only in
// the confirm button's callback. A missing file, a refused file and a plan with no changes each
// end early with their own message.
void SettingsSC::RestoreProgressBtnTapped() {
    PopupsController* popups = _popupsController.get();
    if (!popups || popups->HasActivePopup()) return;
    const std::string path = SavedGamesServiceDesktop::PathOf(ProgressBackup::kSavedGameName);
    if (!engine::Files::exists(path)) {
        ShowMessage(LocalizedText::T("kRestoreProgress"), {LocalizedText::T("kRestoreNone"), SavedGamesServiceDesktop::Folder()});
        return;
    }
    std::string error;
    auto plan = ProgressBackup::PlanRestoreFrom(path, error);
    if (!plan) {
        ShowMessage(LocalizedText::T("kRestoreProgress"), {LocalizedText::T("kRestoreRefused"), error});
        return;
    }
    if (plan->Empty()) {
        ShowMessage(LocalizedText::T("kRestoreProgress"), {LocalizedText::T("kRestoreNothing")});
        return;
    }
    // What will change, one line each, before anything does.
    std::vector<std::string> lines{LocalizedText::T("kRestoreWillChange")};
    // Gathers the changes into one text with line breaks between them, shown as a single message
    // under the heading line. A change from 3 to 5 reads "label: 3 → 5", with the language's name
    // in front when the entry has one that is recognised.
    std::string list;
    for (auto& c : plan->changes) {
        std::string line = LocalizedText::T(c.key);
        if (!c.language.empty())
            if (auto language = enumFromName<SystemLanguage>(c.language))
                line = _appLanguageData.GetLanguageLabel(*language) + ": " + line;
        line += ": " + std::to_string(c.before) + " \u2192 " + std::to_string(c.after);
        list += (list.empty() ? "" : "\n") + line;
    }
    if (!list.empty()) lines.push_back(list);
    MessagePopupVC* popup = popups->Create<MessagePopupVC>();
    if (!popup) return;
    // The callback may run after this controller is gone, so it holds a weak reference. The
    // restore is then still applied, and only the closing message is dropped.
    engine::WeakRef<SettingsSC> self(this);
    // Shared ownership keeps the plan alive until the player answers and lets the callback be
    // copied, as std::function requires. The plan is moved from here on, so the list of changes
    // has to be built above.
    auto shared = std::make_shared<ProgressBackup::Plan>(std::move(*plan));
    std::vector<ButtonConfig> buttons;
    buttons.emplace_back(LocalizedText::T("kRestoreConfirm"), ButtonColor::Orange, [self, shared] {
        std::string why;
        const bool ok = ProgressBackup::Apply(*shared, why);
        // The wallet in memory follows the merged file; progress records are read per scene.
        if (ok)
            if (GameDataManager* m = GameDataManager::Instance()) m->PlayerDataProvider().SetupPlayerData(false);
        if (SettingsSC* s = self.get())
            s->ShowMessage(LocalizedText::T("kRestoreProgress"),
                           {LocalizedText::T(ok ? "kRestoreDone" : "kRestoreFailed"), ok ? std::string() : why});
    });
    buttons.emplace_back(LocalizedText::T("kCancel"), ButtonColor::Brown, std::function<void()>());
    popup->Setup(LocalizedText::T("kRestoreProgress"), lines, std::move(buttons), "", engine::TextAlign::Center);
    popup->Show();
}

} // namespace game
