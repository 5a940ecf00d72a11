/*
 * Holds the application-wide settings as fields with default values, which FillDataFrom fills from
 * a reader and the rest of the program can read through const accessors. Because of the defaults,
 * the accessors can be called before anything has been loaded. Two services have one key per
 * platform, and their accessors choose between the pair by kIsIos.
 */
#pragma once
#include <cstdint>
#include <string>

namespace game {

class ConfigFieldReader;

// Application-wide settings. The service keys are configuration values: read them only to hand
// them to their service, never log or store them.
class AppCommonConfigData {
public:
    std::int32_t TargetFps() const { return targetFPS; }
    bool EnableRemoteConfig() const { return enableRemoteConfig; }
    bool EnableTestAds() const { return enableTestAds; }
    bool EnableGameServicesLoginLeaderboardsAchievementsAndUIElements() const {
        return enableGameServicesLoginLeaderboardsAchievementsAndUIElements;
    }
    // The text accessors return references to this object's own strings: a caller must not keep
    // one longer than the object lives, and a later fill can change the text behind it.
    const std::string& AppLinkIos() const { return appLinkIOS; }
    const std::string& AppLinkAndroid() const { return appLinkAndroid; }
    const std::string& AppPolicyLink() const { return appPolicyLink; }
    const std::string& AppTermsLink() const { return appTermsLink; }
    const std::string& ContactEmail() const { return contactEmail; }
    const std::string& VkLink() const { return vkLink; }
    const std::string& FbLink() const { return fbLink; }
    const std::string& AppSiteLink() const { return appSiteLink; }
    std::int32_t ReviewThresholdDays() const { return reviewThresholdDays; }
    // The iOS key on iOS, the Android key everywhere else (this build never runs on iOS).
    const std::string& AppodealApiKey() const { return kIsIos ? appodealApiKeyIos : appodealApiKeyAndroid; }
    // Chooses as AppodealApiKey does, so with kIsIos false the result is flurryApiKeyAndroid.
    const std::string& FlurryApiKey() const { return kIsIos ? flurryApiKeyIos : flurryApiKeyAndroid; }
    const std::string& IOSGADApplicationIdentifier() const { return iosGADApplicationIdentifier; }
    const std::string& TrackingUsageDescription() const { return trackingUsageDescription; }
    std::int32_t ScrollRectDragBeginTreeshold() const { return scrollRectDragBeginTreeshold; }

    void FillDataFrom(ConfigFieldReader& reader);

    // A compile-time constant shared by both key accessors, so the two cannot disagree about the
    // platform.
    static constexpr bool kIsIos = false;

    // The initial values from here on are what the accessors report until a fill replaces them: 60
    // for the frame rate, false for the switches and empty texts.
    std::int32_t targetFPS = 60;
    bool enableRemoteConfig = false;
    bool enableTestAds = false;
    bool enableGameServicesLoginLeaderboardsAchievementsAndUIElements = false;
    std::string appLinkIOS;
    std::string appLinkAndroid;
    std::string appPolicyLink;
    std::string appTermsLink;
    std::string contactEmail;
    std::string vkLink;
    std::string fbLink;
    std::string appSiteLink;
    std::int32_t reviewThresholdDays = 0;
    std::string appodealApiKeyIos;
    std::string appodealApiKeyAndroid;
    std::string flurryApiKeyIos;
    std::string flurryApiKeyAndroid;
    std::string iosGADApplicationIdentifier;
    std::string trackingUsageDescription;
    std::int32_t scrollRectDragBeginTreeshold = 10;
};

} // namespace game
