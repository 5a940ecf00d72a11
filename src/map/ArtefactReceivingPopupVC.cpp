/*
 * Builds and fills the popup that shows a received artefact with its name, turning rays and
 * sparkles. BuildPrefab() lays out the fixed parts and stores weakly changing ones on the
 * component, and Setup() later fills in the name and picture and creates the light effects. The Ok
 * button plays a click and hides the popup.
 */
#include "map/ArtefactReceivingPopupVC.h"

#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "map/MapImageHelper.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"
#include "ui/SparkleEffect.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {

constexpr engine::Vec2 kArtPlace{0, 170};

Node& raysTemplate(Node& parent) {
    Node& rays = Look::Rays(parent, {760, 760}, {0, 0});
    // A second, fainter layer turning the other way gives the light some depth.
    Node& back = Look::Rays(parent, {620, 620}, {0, 0});
    back.setName("RaysBack");
    // Warm tint at a little over half opacity, so this layer stays weaker than the main rays.
    if (auto* img = back.getComponent<engine::Image>()) img->color = engine::Color(1, 0.93f, 0.7f, 0.55f);
    // First among the parent's children, so that it lies beneath the main rays created before it.
    back.setAsFirstSibling();
    Look::Spin(back, 40);
    return rays;
}

Node& sparklesTemplate(Node& parent) {
    Node& n = Look::Place(parent, "Sparkles", {0, 0}, {0, 0});
    auto& sparkle = n.addComponent<SparkleEffect>();
    // Applied before the fields below, so that the values set here stand over whatever it sets.
    SparkleEffect::Sparkles(sparkle);
    sparkle.area = {460, 420};
    sparkle.looping = true;
    sparkle.rate = 9;
    sparkle.Play();
    return n;
}

} // namespace

Node& ArtefactReceivingPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<ArtefactReceivingPopupVC>(parent, "ArtefactReceivingPopup", {900, 1180});
    auto* vc = f.root->getComponent<ArtefactReceivingPopupVC>();
    Node& body = *f.body;

    Node& raysParent = Look::Place(body, "RaysParent", {0, 0}, kArtPlace);
    vc->parentForRays = &raysParent;
    // Only the builder functions are stored at this point; Setup() calls them, so the prefab
    // itself holds no rays or sparkles.
    vc->raysAC = raysTemplate;
    vc->sparklesAnimation = sparklesTemplate;

    engine::Image& art = Look::Picture(body, "ArtImg", "", {vc->resizedSize, vc->resizedSize}, kArtPlace);
    // Stays hidden until Setup() receives a picture, since it is built with an empty sprite name.
    art.node().setActive(false);
    vc->artImg = &art;

    Look::Ribbon(body, LocalizedText::T("kArtefactTitle"), 760);
    engine::Label& name = Look::Text(body, "ArtName", "", 66, Look::kRewardInk, {800, 96}, {0, -170});
    name.wrap = false;
    name.shadowOffset = {0, -3};
    name.shadowColor = engine::Color(1, 1, 1, 0.9f);
    vc->artNameLabel = &name;
    engine::Label& message = Look::Text(body, "Message", LocalizedText::T("kArtefactMessage"), 40, Look::kSoftInk,
                                        {760, 130}, {0, -285});
    message.font = "game-regular";

    engine::Button& ok = Look::PillButton(body, "Ok", LocalizedText::T("kContinue"), Look::ButtonStyle::Orange, {560, 136});
    ok.node().rect().anchoredPosition = {0, -450};
    vc->okBtn = &ok;
    // The tap handler holds a weak reference, so it does nothing if the popup is already gone when
    // it runs.
    engine::WeakRef<ArtefactReceivingPopupVC> self(vc);
    vc->okTap_ = ok.onClick.connect([self] {
        ArtefactReceivingPopupVC* p = self.get();
        // A second tap while the popup is closing is ignored, so neither the sound nor Hide() is
        // repeated.
        if (!p || p->IsHiding()) return;
        PopupSound::Play(SoundNames::kButtonClick);
        p->Hide();
    });
    return *f.root;
}

PopupTemplate ArtefactReceivingPopupVC::Template() {
    return PopupTemplate::Of<ArtefactReceivingPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

ArtefactReceivingPopupVC* ArtefactReceivingPopupVC::Setup(const std::string& artName,
                                                          const std::shared_ptr<const engine::Sprite>& picture,
                                                          std::function<void()> hideCallback) {
    SetupPopup(std::move(hideCallback));
    if (engine::Label* l = artNameLabel.get()) l->setText(artName);
    // Each call adds a new set of rays and sparkles under this parent, so call Setup() once per
    // popup instance.
    if (Node* parent = parentForRays.get()) {
        if (raysAC) raysAC(*parent);
        if (sparklesAnimation) sparklesAnimation(*parent);
    }
    if (engine::Image* img = artImg.get()) {
        img->preserveAspect = true;
        MapImageHelper::ResizeRectTransformWithTextureProportions(*img, picture, resizedSize);
        // With a null picture the image stays hidden, and the popup still shows the name and the
        // light.
        img->node().setActive(picture != nullptr);
    }
    return this;
}

} // namespace game
