#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "monetization/AdType.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace game {

// What the simulated network's test ad looks like on screen: a full-screen, clearly labelled
// test interstitial or rewarded video with a countdown and a close button, or a test banner
// strip at the bottom. It lives on its own top-level canvas above everything under the
// persistent root, so scene changes do not remove it. The overlay only draws and reports
// the player's actions; the network decides what they mean.
class SimulatedAdOverlay : public engine::Behaviour {
public:
    struct Callbacks {
        std::function<void()> shown;              // first frame on screen
        std::function<void()> watched;            // rewarded video: countdown reached 0
        std::function<void()> clicked;            // the ad itself was tapped
        std::function<void(bool watchedToEnd)> closed;  // the player closed it (the node is going)
    };

    // Builds the overlay under the world's persistent root. `seconds`: until an interstitial
    // may be closed, or until a rewarded video counts as watched. The node is valid until the
    // player closes it or Dismiss() runs; keep a WeakRef.
    static engine::Node& Build(AdType adType, const std::string& placement, const std::string& networkName,
                               float seconds, int bannerHeightPixels, Callbacks callbacks);

    // Removes the overlay without reporting a close (a hidden banner, a network shutting down).
    void Dismiss();
    void Close();
    void Click();

    AdType Type() const { return adType_; }
    bool Watched() const { return watched_; }

protected:
    void start() override;
    void update() override;

private:
    void Refresh();

    AdType adType_ = AdType::Interstitial;
    float secondsLeft_ = 0;
    bool watched_ = false;
    bool countdownOver_ = false;
    bool done_ = false;
    Callbacks callbacks_;
    engine::WeakRef<engine::Label> countdown_;
    engine::WeakRef<engine::Node> closeButton_;
    engine::ConnectionList buttons_;
};

} // namespace game
