/*
 * Loads the application-wide settings by asking a ConfigFieldReader for each one by name and type.
 */
#include "content/AppCommonConfigData.h"

#include "content/ConfigFieldReader.h"

namespace game {

// The strings are the names the reader is asked for, so they belong to the configuration format:
// correcting the spelling of scrollRectDragBeginTreeshold here would ask for a different entry. A
// new setting needs a field, an accessor and a call here whose method, Int, Bool or Text, suits
// the field's type.
void AppCommonConfigData::FillDataFrom(ConfigFieldReader& r) {
    r.Int("targetFPS", targetFPS);
    r.Bool("enableRemoteConfig", enableRemoteConfig);
    r.Bool("enableTestAds", enableTestAds);
    r.Bool("enableGameServicesLoginLeaderboardsAchievementsAndUIElements",
           enableGameServicesLoginLeaderboardsAchievementsAndUIElements);
    r.Text("appLinkIOS", appLinkIOS);
    r.Text("appLinkAndroid", appLinkAndroid);
    r.Text("appPolicyLink", appPolicyLink);
    r.Text("appTermsLink", appTermsLink);
    r.Text("contactEmail", contactEmail);
    r.Text("vkLink", vkLink);
    r.Text("fbLink", fbLink);
    r.Text("appSiteLink", appSiteLink);
    r.Int("reviewThresholdDays", reviewThresholdDays);
    r.Text("appodealApiKeyIos", appodealApiKeyIos);
    r.Text("appodealApiKeyAndroid", appodealApiKeyAndroid);
    r.Text("flurryApiKeyIos", flurryApiKeyIos);
    r.Text("flurryApiKeyAndroid", flurryApiKeyAndroid);
    r.Text("iosGADApplicationIdentifier", iosGADApplicationIdentifier);
    r.Text("trackingUsageDescription", trackingUsageDescription);
    r.Int("scrollRectDragBeginTreeshold", scrollRectDragBeginTreeshold);
}

} // namespace game
