/*
 * Simulates an ad network: loads fill or fail after random delays, and shown ads are test
 * overlays. Calls from the game change the cache under Core's mutex or queue timed events, which
 * run() executes one by one on the network's own thread. The listener is called from those events,
 * so its callbacks arrive on that thread. Overlay taps and closes are turned into events the same
 * way. Nothing loads until Initialize has started the thread and its delayed event has set
 * sdkReady; earlier preloads are only remembered. Full-screen ads wait in waitingShows_ and appear
 * one at a time.
 */
#include "monetization/SimulatedMediationAdsProvider.h"

#include "engine/World.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/node/Node.h"
#include "monetization/AdRevenueData.h"
#include "monetization/IAdsListener.h"
#include "monetization/MainThreadDispatcher.h"
#include "monetization/SimulatedAdOverlay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace game {
namespace {

// The result indexes the three-element arrays in Core, so AdType values must stay within 0 to 2.
constexpr std::size_t idx(AdType t) { return static_cast<std::size_t>(t); }
// Banners and interstitials are cached again by the network itself; rewarded videos on request.
constexpr bool autoCached(AdType t) { return t != AdType::Rewarded; }

const char* revenueTypeName(AdType t) {
    switch (t) {
        case AdType::BannerBottom: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
    }
    return "";
}

// Per-impression revenue in US dollars, by ad type.
std::pair<double, double> revenueRange(AdType t) {
    switch (t) {
        case AdType::BannerBottom: return {0.0003, 0.0015};
        case AdType::Interstitial: return {0.004, 0.02};
        case AdType::Rewarded: return {0.008, 0.03};
    }
    return {0, 0};
}

// Initialize copies the names that are not disabled into Core::networks. Shows pick from that copy
// by index, so changing the order here changes which network a given seed yields.
const std::vector<std::string>& allNetworks() {
    static const std::vector<std::string> n{"applovin", "admob", "unity_ads", "facebook", "mintegral",
                                            "vungle",   "ironsource", "my_target", "inmobi"};
    return n;
}

class SteadyNetworkClock final : public engine::Clock {
public:
    double now() override { return clock_.now(); }

private:
    engine::SteadyClock clock_;
};

} // namespace

const std::vector<std::string>& SimulatedMediationAdsProvider::ChildRestrictedNetworks() {
    static const std::vector<std::string> n{
        "amazon_ads", "appnext",  "avocarrot",  "facebook",  "flurry",    "inmobi",    "inner-active",
        "mailru",     "mmedia",   "mopub",      "mobvista",  "ogury",     "openx",     "pubnative",
        "smaato",     "tapjoy",   "yandex",     "appodealx", "my_target", "mintegral", "appnexus",
        "mraid",      "mraid_va", "nast",       "vast",      "vpaid"};
    return n;
}

// The network: its thread, its timed reports and its cache. Fields under `m` are shared by the
// main thread and the network thread; the rest is set before the thread starts.
struct SimulatedMediationAdsProvider::Core {
    std::shared_ptr<engine::Clock> clock;
    SimulatedAdsSettings s;
    bool hasKey = false;
    IAdsListener* listener = nullptr;
    MainThreadDispatcher dispatcher;  // the network's log lines; the Log is main-thread only

    // Methods ending in Locked expect the caller to hold m. schedule, take, finishLoad and
    // reportShown lock it themselves and must not be called with it held, since std::mutex is not
    // recursive.
    std::mutex m;
    std::condition_variable cv;
    // Work for the network thread. `due` is a time on `clock`, and `seq` keeps events with the
    // same due time in the order they were scheduled.
    struct Event {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Event> events;
    std::uint64_t nextSeq = 0;
    bool stop = false;
    // True while an event runs with the lock released. That event has already left `events`, so
    // WaitUntilIdle could not notice it otherwise.
    bool busy = false;
    bool sdkReady = false;
    // One flag per ad type: an ad is cached, a load is in flight, or a load was requested before
    // the SDK was ready.
    std::array<bool, 3> loaded{}, loading{}, wanted{};
    // Placements in the order their shows were accepted. The front one belongs to the ad on
    // screen, or to one just closed whose report is still pending.
    std::deque<std::string> showingInterstitials, showingRewarded;
    int currentBannerHeight = 0;
    std::mt19937_64 rng;
    std::vector<std::string> networks;
    std::thread thread;

    void scheduleLocked(double delay, std::function<void()> fn) {
        // A negative delay counts as zero. The notify is needed because the new event may be due
        // before the one the thread is sleeping for.
        events.push_back({clock->now() + std::max(0.0, delay), nextSeq++, std::move(fn)});
        cv.notify_all();
    }
    void schedule(double delay, std::function<void()> fn) {
        std::lock_guard lock(m);
        scheduleLocked(delay, std::move(fn));
    }
    void log(std::string text) {
        dispatcher.Post([text = std::move(text)] { engine::Log::message(text); });
    }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

    void startLoadLocked(AdType t) {
        const std::size_t i = idx(t);
        // Allows at most one cached ad and one load in flight per type, so repeated preloads and
        // overlapping retries do no harm.
        if (loaded[i] || loading[i]) return;
        if (!sdkReady) {
            wanted[i] = true;
            return;
        }
        loading[i] = true;
        // Keeps the range valid when the settings are reversed: a minimum of 2 and a maximum of 1
        // give a delay of 2 seconds.
        const double delay = uniform(s.loadSecondsMin, std::max(s.loadSecondsMin, s.loadSecondsMax));
        // The draw is uniform between 0 and 1, so a fillRate of 0.25 fills about one load in four
        // and 0 fills none. Without a key the load still runs but fails.
        const bool fill = hasKey && uniform(0.0, 1.0) < s.fillRate;
        scheduleLocked(delay, [this, t, fill] { finishLoad(t, fill); });
    }

    void finishLoad(AdType t, bool fill) {
        {
            std::lock_guard lock(m);
            loading[idx(t)] = false;
            loaded[idx(t)] = fill;
            // The height stays 0 until the first banner fills, and later failures do not reset it.
            if (t == AdType::BannerBottom && fill) currentBannerHeight = s.bannerHeight;
            // A rewarded video that fails is not retried; it stays unloaded until the next
            // PreloadAd.
            if (!fill && autoCached(t)) {
                scheduleLocked(s.retrySeconds, [this, t] {
                    std::lock_guard again(m);
                    startLoadLocked(t);
                });
            }
        }
        if (t == AdType::Rewarded) log(fill ? "Rewarded video finished loading" : "Rewarded video failed to load");
        // Called after the lock is released, so the listener can call back into the provider, for
        // example to preload again, without deadlocking.
        if (listener) listener->OnAdDidFinishLoading(t, fill, t == AdType::BannerBottom ? "banner" : "");
    }

    std::deque<std::string>& showing(AdType t) {
        // Any type other than an interstitial gets the rewarded queue, so banners must be handled
        // before calling this, as peekLocked does.
        return t == AdType::Interstitial ? showingInterstitials : showingRewarded;
    }
    // "Peek" and "take" of the placements handed over and not yet closed; "" when none.
    std::string peekLocked(AdType t) {
        if (t == AdType::BannerBottom) return "banner";
        auto& q = showing(t);
        return q.empty() ? std::string() : q.front();
    }
    std::string take(AdType t) {
        std::lock_guard lock(m);
        auto& q = showing(t);
        if (q.empty()) return {};
        std::string p = q.front();
        q.pop_front();
        return p;
    }

    void reportShown(AdType t, const std::string& network) {
        std::string placement;
        double revenue = 0;
        {
            // The random generator is shared with the main thread, which draws from it in ShowAd,
            // so the revenue draw needs the lock as well.
            std::lock_guard lock(m);
            placement = peekLocked(t);
            auto [lo, hi] = revenueRange(t);
            revenue = uniform(lo, hi);
        }
        if (!listener) return;
        listener->OnAdDidShow(t, true, placement);
        listener->OnAdRevenueDidReceive(AdRevenueData(revenueTypeName(t), network, std::string("sim-") + revenueTypeName(t) + "-unit",
                                                      network, placement, revenue, "USD", "estimated"));
    }

    void run() {
        std::unique_lock lock(m);
        while (!stop) {
            // The waits have no predicate: after each wake-up, real or spurious, the loop checks
            // stop and the queue afresh.
            if (events.empty()) {
                cv.wait(lock);
                continue;
            }
            // The vector is unsorted, so the earliest event is searched for each time, with ties
            // going to the lower seq.
            auto next = std::min_element(events.begin(), events.end(), [](const Event& a, const Event& b) {
                return a.due < b.due || (a.due == b.due && a.seq < b.seq);
            });
            const double now = clock->now();
            if (next->due > now) {
                // Real time, capped, so a test's hand-driven clock is noticed promptly.
                const double wait = std::min(next->due - now, 0.05);
                cv.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
            // The event is moved out and erased before unlocking, because fn may schedule more
            // work and a growing vector would invalidate `next`.
            std::function<void()> fn = std::move(next->fn);
            events.erase(next);
            busy = true;
            lock.unlock();
            fn();
            lock.lock();
            busy = false;
            // Wakes WaitUntilIdle, which shares this condition variable with the thread.
            cv.notify_all();
        }
    }

    bool anyDueLocked() const {
        const double now = clock->now();
        return std::any_of(events.begin(), events.end(), [now](const Event& e) { return e.due <= now; });
    }
};

SimulatedMediationAdsProvider::SimulatedMediationAdsProvider(Config config, SimulatedAdsSettings settings,
                                                             std::shared_ptr<engine::Clock> clock)
    : _config(std::move(config)), core_(std::make_unique<Core>()) {
    core_->clock = clock ? std::move(clock) : std::make_shared<SteadyNetworkClock>();
    core_->s = settings;
    core_->hasKey = !_config.ApiKey.empty();
    // A nonzero seed repeats the same sequence of draws, though which caller gets which draw still
    // depends on the order of the two threads. Zero seeds from random_device.
    core_->rng.seed(settings.seed != 0 ? static_cast<std::uint64_t>(settings.seed) : std::random_device{}());
}

SimulatedMediationAdsProvider::~SimulatedMediationAdsProvider() {
    {
        std::lock_guard lock(core_->m);
        core_->stop = true;
    }
    core_->cv.notify_all();
    // The join comes first because queued events hold raw pointers to Core. An event already
    // running is finished; those still queued are dropped.
    if (core_->thread.joinable()) core_->thread.join();
    // The overlays live in the world, so they are touched only while it exists. Dismiss removes
    // them without triggering a close report.
    if (engine::World::exists()) {
        if (auto* n = fullScreen_.get())
            if (auto* o = n->getComponent<SimulatedAdOverlay>()) o->Dismiss();
        if (auto* n = banner_.get())
            if (auto* o = n->getComponent<SimulatedAdOverlay>()) o->Dismiss();
    }
}

void SimulatedMediationAdsProvider::Initialize(IAdsListener* adsListener) {
    if (core_->thread.joinable()) {
        engine::Log::error("SimulatedMediationAdsProvider: initialised twice; the second call is ignored");
        return;
    }
    // The listener, the dispatcher and the network list are read on the network thread without the
    // lock, so all of them must be set before it starts below.
    core_->listener = adsListener;
    core_->dispatcher.BindToCurrentWorld();

    // 1. Test mode, the age filter (the SDK's own location check, call muting and logging are
    // not simulated).
    settings_.testMode = _config.EnableTestMode;
    settings_.userAge = _config.Age;
    // 3. Child-directed treatment for players of 13 or less, whatever their consent.
    if (_config.Age <= 13) {
        settings_.childDirectedTreatment = true;
        settings_.disabledNetworks = ChildRestrictedNetworks();
        settings_.ccpa = CcpaConsent::OptOut;
        settings_.gdpr = GdprConsent::NonPersonalized;
    }
    // With the child list applied, facebook, mintegral, my_target and inmobi drop out, leaving
    // five of the nine names.
    for (const auto& n : allNetworks())
        if (std::find(settings_.disabledNetworks.begin(), settings_.disabledNetworks.end(), n) ==
            settings_.disabledNetworks.end())
            core_->networks.push_back(n);

    if (!core_->hasKey)
        engine::Log::error("SimulatedMediationAdsProvider: no application key configured; no ad will fill");
    engine::Log::message(std::string("SimulatedMediationAdsProvider: initialising") +
                         (settings_.testMode ? " in test mode" : "") +
                         (settings_.childDirectedTreatment ? " with child-directed treatment" : ""));

    Core* c = core_.get();
    c->thread = std::thread([c] { c->run(); });
    // 2. and 4.: automatic caching on for interstitials and banners, off for rewarded videos.
    c->schedule(c->s.initSeconds, [c] {
        std::lock_guard lock(c->m);
        // Must be set before the loop, or startLoadLocked would only mark each type as wanted
        // again.
        c->sdkReady = true;
        for (AdType t : {AdType::Interstitial, AdType::BannerBottom, AdType::Rewarded})
            if (autoCached(t) || c->wanted[idx(t)]) c->startLoadLocked(t);
    });
}

void SimulatedMediationAdsProvider::UpdateAdTrackingConsent(bool hasConsent) {
    settings_.ccpa = hasConsent ? CcpaConsent::OptIn : CcpaConsent::OptOut;
    settings_.gdpr = hasConsent ? GdprConsent::Personalized : GdprConsent::NonPersonalized;
}

void SimulatedMediationAdsProvider::PreloadAd(AdType adType, const std::string&) {
    // The cache is kept per ad type, so the placement plays no part in loading or in
    // AdIsReadyForShow.
    std::lock_guard lock(core_->m);
    core_->startLoadLocked(adType);
}

bool SimulatedMediationAdsProvider::AdIsReadyForShow(AdType adType, const std::string&) {
    std::lock_guard lock(core_->m);
    return core_->loaded[idx(adType)];
}

int SimulatedMediationAdsProvider::CurrentBannerHeight() {
    std::lock_guard lock(core_->m);
    return core_->currentBannerHeight;
}

void SimulatedMediationAdsProvider::ShowAd(AdType adType, const std::string& placement) {
    Core* c = core_.get();
    if (adType == AdType::BannerBottom) {
        std::string network;
        {
            std::lock_guard lock(c->m);
            // A banner that is not loaded or is already up is ignored without a report. Its loaded
            // flag is not cleared by showing it, unlike that of a full-screen ad.
            if (!c->loaded[idx(adType)] || banner_) return;
            // With five networks, a draw of 13 picks index 13 % 5 = 3. The check for an empty list
            // avoids a modulo by zero.
            network = c->networks.empty() ? "none" : c->networks[c->rng() % c->networks.size()];
        }
        SimulatedAdOverlay::Callbacks cb;
        cb.shown = engine::bindWeak(this, &SimulatedMediationAdsProvider::OverlayShown, AdType::BannerBottom, network);
        cb.clicked = engine::bindWeak(this, &SimulatedMediationAdsProvider::OverlayClicked, AdType::BannerBottom);
        // A banner has no countdown, hence the 0 seconds, and no closed callback, since it is
        // taken down through HideBanner.
        banner_ = &SimulatedAdOverlay::Build(adType, placement, network, 0, c->s.bannerHeight, std::move(cb));
        return;
    }

    bool ready = false;
    {
        std::lock_guard lock(c->m);
        ready = c->loaded[idx(adType)];
        if (ready) {
            // The flag must be cleared before startLoadLocked, which returns early while an ad is
            // cached. The placement is queued under the same lock, even if this ad has to wait
            // behind another.
            c->loaded[idx(adType)] = false;
            c->showing(adType).push_back(placement);
            if (autoCached(adType)) c->startLoadLocked(adType);
        } else {
            // Reported as a close that did not finish, with its own placement (it never joined
            // the queue of ads on screen, so it must not take another ad's placement).
            c->scheduleLocked(c->s.reportSeconds, [c, adType, placement] {
                c->log(adType == AdType::Interstitial ? "Failed to show interstitial ad. Placement: " + placement
                                                      : "Rewarded video show failed. Placement: " + placement);
                if (c->listener) c->listener->OnAdDidClose(adType, false, placement);
            });
        }
    }
    if (!ready) return;
    waitingShows_.push_back({adType, placement});
    PresentNextFullScreen();
}

void SimulatedMediationAdsProvider::PresentNextFullScreen() {
    // Called after every accepted show and after every close. If a rewarded video is requested
    // while an interstitial is up, it stays queued here until OverlayClosed calls again.
    if (fullScreen_ || waitingShows_.empty()) return;
    PendingShow show = waitingShows_.front();
    waitingShows_.pop_front();
    Core* c = core_.get();
    std::string network;
    {
        std::lock_guard lock(c->m);
        network = c->networks.empty() ? "none" : c->networks[c->rng() % c->networks.size()];
    }
    const AdType t = show.type;
    SimulatedAdOverlay::Callbacks cb;
    cb.shown = engine::bindWeak(this, &SimulatedMediationAdsProvider::OverlayShown, t, network);
    cb.watched = engine::bindWeak(this, [](SimulatedMediationAdsProvider& p) {
        // Only writes a log line. Whether the video was watched reaches the listener later, with
        // the close report.
        p.core_->schedule(0, [c = p.core_.get()] { c->log("Rewarded video finished"); });
    });
    cb.clicked = engine::bindWeak(this, &SimulatedMediationAdsProvider::OverlayClicked, t);
    cb.closed = engine::bindWeak(this, &SimulatedMediationAdsProvider::OverlayClosed, t);
    const float seconds = t == AdType::Rewarded ? c->s.rewardedSeconds : c->s.interstitialSeconds;
    fullScreen_ = &SimulatedAdOverlay::Build(t, show.placement, network, seconds, c->s.bannerHeight, std::move(cb));
}

void SimulatedMediationAdsProvider::OverlayShown(AdType t, const std::string& network) {
    // The event captures Core and not the provider, as it runs on the network thread; the
    // destructor's join keeps Core alive for it.
    core_->schedule(core_->s.reportSeconds, [c = core_.get(), t, network] { c->reportShown(t, network); });
}

void SimulatedMediationAdsProvider::OverlayClicked(AdType t) {
    core_->schedule(core_->s.reportSeconds, [c = core_.get(), t] {
        std::string placement;
        {
            std::lock_guard lock(c->m);
            // Looked up when the report runs, not at the tap. A close made after the tap is
            // scheduled later with the same delay, so the placement is still at the front.
            placement = c->peekLocked(t);
        }
        if (c->listener) c->listener->OnAdDidClick(t, placement);
    });
}

void SimulatedMediationAdsProvider::OverlayClosed(AdType t, bool watchedToEnd) {
    // All overlay reports use the same delay. With 0.2 seconds, a close at 10.0 takes its
    // placement at 10.2, before the next ad, shown at 10.1, looks at the queue at 10.3.
    core_->schedule(core_->s.reportSeconds, [c = core_.get(), t, watchedToEnd] {
        const std::string placement = c->take(t);
        if (t == AdType::Rewarded) c->log("Rewarded video closed");
        // An interstitial reports false even when its countdown ran out, so for that type false
        // does not mean that the show failed.
        if (c->listener) c->listener->OnAdDidClose(t, t == AdType::Rewarded && watchedToEnd, placement);
    });
    fullScreen_.reset();  // its node goes at the end of this frame; the next ad may come now
    PresentNextFullScreen();
}

void SimulatedMediationAdsProvider::HideBanner(const std::string&) {
    if (auto* n = banner_.get())
        if (auto* o = n->getComponent<SimulatedAdOverlay>()) o->Dismiss();
    // ShowAd refuses a banner while this reference is set. The loaded flag and the height are
    // kept, so the banner can be shown again without a new load.
    banner_.reset();
}

// Blocks until no event is running and none is due at the clock's current time; later events are
// left waiting. With a hand-driven clock, advance it first and then call this. It must not be
// called from an event or a listener callback, since busy would then stay true and the wait would
// never end.
void SimulatedMediationAdsProvider::WaitUntilIdle() {
    std::unique_lock lock(core_->m);
    if (!core_->thread.joinable()) return;
    // Wakes the thread from its timed sleep so that it reads the clock again at once.
    core_->cv.notify_all();
    core_->cv.wait(lock, [this] { return core_->stop || (!core_->busy && !core_->anyDueLocked()); });
}

engine::Node* SimulatedMediationAdsProvider::OverlayOnScreen() const {
    // A full-screen ad takes precedence over a banner showing at the same time; the result is null
    // when neither exists.
    if (auto* n = fullScreen_.get()) return n;
    return banner_.get();
}

} // namespace game
