#pragma once
#include "core/SystemLanguage.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "settings/LanguagesConfig.h"
#include "ui/CheatPopupVC.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

class ImageSwitchControl;
class PopupsController;
class TabBarVC;

// The settings scene's controller: the sound switch (music and effects together), turning
// advertising off, the language choice (content, texts and word database follow, then the
// scene opens again), the store page, the support mail, the community page and the legal
// pages, the version line, and the testers' popup behind a number of taps on the logo. Back
// and the device back key (with no popup open) open the main menu.
class SettingsSC : public engine::Behaviour {
public:
    static constexpr const char* k_Version = "kVersion:";
    static constexpr const char* k_DB = "kDB:";
    static constexpr const char* k_SoundOnIcon = "settings/icon_sound";
    static constexpr const char* k_SoundOffIcon = "settings/icon_sound_off";

    // The taps the scene builder connected to this controller's handlers; cut with it.
    engine::ConnectionList builderTaps;
    // Scene values.
    engine::WeakRef<ImageSwitchControl> _soundsSwitch;
    // The sound row's badge: muted while the sound is off.
    engine::WeakRef<engine::Image> _soundIcon;
    engine::WeakRef<ImageSwitchControl> _screenReaderSwitch;  // shows the stored choice once it is read
    engine::WeakRef<engine::Node> _turnOffAds;
    engine::WeakRef<engine::Node> _fbCommunityBtn;
    engine::WeakRef<engine::Image> _languageImage;
    engine::WeakRef<engine::Label> _languageLabel;
    engine::WeakRef<PopupsController> _popupsController;
    LanguagesConfig _appLanguageData = LanguagesConfig::Default();
    engine::WeakRef<TabBarVC> _tabBarVC;
    engine::WeakRef<engine::Label> _footerLabel;
    engine::WeakRef<engine::Label> _appVersionsLabel;
    int _logoTapCountForOpenCheatPopup = 5;

    void BackBtnTapped();
    void SoundSwitchTapped(bool isOn);
    void ShowSoundIcon(bool isOn);
    void TurnOffAdsBtnTapped();
    void LanguageBtnTapped();
    void ReviewBtnTapped();
    void WriteUsBtnTapped();
    void SupportLinkBtnTapped();
    void VKBtnTapped();
    void FBBtnTapped();
    void SiteLinkBtnTapped();
    void PrivacyPolicyBtnTapped();
    void TermsBtnTapped();
    void OtherOurGamesBtnTapped();
    void LogoTapped();
    // The player's progress as a saved game in the saved-games folder, and back: the restore
    // shows what will change and waits for the player's yes.
    void BackupProgressBtnTapped();
    void RestoreProgressBtnTapped();
    void TabViewDidSelected(int index);

    void UpdateView();
    void ShowDialogSwitchLanguage();
    void SwitchLanguage(SystemLanguage language);
    void CheatPopupSwitchTapped(CheatPopupVC::SwitchType switchType, ImageSwitchControl& switchControl);

    // The footer for a year ("© 2025 Letterbloom. ...").
    static std::string FooterText(int year);
    // "<kVersion:> <app version> <kDB:><database version>".
    static std::string VersionLine();
    // True from a language switch until the new language's content and word database are loaded.
    static bool ContentReloading();

    int LogoTapCount() const { return _logoTapCount; }
    bool IsReady() const { return ready_; }

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine StartRoutine();
    void OnHardwareBackBtnTapped();
    // Opens the address; when it cannot be opened here, a message shows the address and why.
    void OpenLink(const std::string& link);
    // Tells the player the link could not be opened.
    void LinkNotOpened(const std::string& link);
    // A message popup with an OK button; `title` empty: none.
    void ShowMessage(const std::string& title, const std::vector<std::string>& messages);

    int _logoTapCount = 0;
    bool ready_ = false;
    bool leaving_ = false;
    engine::ScopedConnection backKey_;
    engine::ScopedConnection tabSelected_;
};

} // namespace game
