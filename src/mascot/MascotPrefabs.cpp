/*
 * Builds the mascot's node trees in code: the monster as a board button and as a menu logo, its
 * speech bubble, and the effects played around it. A monster starts with buildRig, which places
 * the parts at a scale k and hands back pointers to them; bindRig then gives them to an Animator
 * under fixed names, and the clips find them again by those names. Binding records the rest pose,
 * so it has to follow the building and come before the first movement. The template functions wrap
 * the builders so that an instance can be made later under a given parent.
 */
#include "mascot/MascotPrefabs.h"

#include "engine/core/Signal.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/EventTrigger.h"
#include "engine/node/Graphic.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/tween/Tween.h"
#include "mascot/AnimationTemplate.h"
#include "mascot/Animator.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/MonsterAC.h"
#include "mascot/MonsterBtnVC.h"
#include "mascot/MonsterLogoAC.h"
#include "mascot/ParticleBurst.h"
#include "mascot/PupilsMonsterAC.h"
#include "mascot/RaysAC.h"
#include "mascot/RateVC.h"
#include "mascot/ScaleAnimator.h"
#include "mascot/TapMeHintAC.h"
#include "settings/LocalizedText.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupsController.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::TweenProperty;
using engine::Vec2;
using engine::Vec3;

const Color kInk = Color::rgba8(92, 58, 34);
// The rig is drawn for a monster 420 units tall; k scales every size and place.
constexpr float kRigHeight = 420;

// Adds a child pinned to a single point of its parent. Because both anchors are the same,
// sizeDelta is the full size of the node and does not stretch with the parent. By default the
// position is that of the child's centre, measured from the middle of the parent's bottom edge.
Node& place(Node& parent, const char* name, Vec2 size, Vec2 pos, Vec2 pivot = {0.5f, 0.5f}, Vec2 anchor = {0.5f, 0}) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    return n;
}

// Touches are switched off for plain art, so that it never takes a tap meant for what lies under
// it. A node that must react to taps gets its image another way, as in rateButton.
engine::Image& picture(Node& n, const char* sprite) {
    auto& img = n.addComponent<engine::Image>();
    img.sprite = sprite;
    img.raycastTarget = false;
    return img;
}

// Plain pointers into a tree that has just been built. They serve only while a prefab is being put
// together and are not kept after that.
struct Rig {
    Node* monster = nullptr;
    Node* sprout = nullptr;
    Node* body = nullptr;
    Node* face = nullptr;
    Node* pupilLeft = nullptr;
    Node* pupilRight = nullptr;
    Node* pupilLeftImage = nullptr;
    Node* pupilRightImage = nullptr;
    Node* armLeft = nullptr;
    Node* armRight = nullptr;
};

// The parts, placed as the art was drawn (body sprite space: 400 x 420, origin at the feet).
Rig buildRig(Node& monster, float k, const char* face) {
    Rig r;
    r.monster = &monster;
    // Behind the head: the stem's foot is hidden by the body.
    r.sprout = &place(monster, "Sprout", {140 * k, 170 * k}, {0, 312 * k}, {0.5f, 0.012f});
    picture(*r.sprout, "mascot/sprout");
    r.body = &place(monster, "Body", {400 * k, 420 * k}, {0, 0}, {0.5f, 0});
    picture(*r.body, "mascot/body");
    r.face = &place(monster, "Face", {280 * k, 200 * k}, {0, 230 * k});
    picture(*r.face, face);
    // Each eye is two nodes: a holder fixed at the centre of the eye and a picture inside it.
    // Moving the picture off the holder's centre and then turning the holder carries the pupil
    // around the eye. The holder starts hidden because the idle face already has pupils drawn in,
    // and Bind records that hidden state as the rest pose.
    auto pupil = [&](const char* name, float x, Node*& holder, Node*& image) {
        holder = &place(*r.face, name, {52 * k, 52 * k}, {x * k, 22 * k}, {0.5f, 0.5f}, {0.5f, 0.5f});
        image = &place(*holder, "Image", {52 * k, 52 * k}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
        picture(*image, "mascot/pupil");
        holder->setActive(false);
    };
    pupil("PupilLeft", -54, r.pupilLeft, r.pupilLeftImage);
    pupil("PupilRight", 54, r.pupilRight, r.pupilRightImage);
    // Pivots at the shoulders.
    r.armLeft = &place(monster, "ArmLeft", {110 * k, 130 * k}, {-152 * k, 192 * k}, {68.0f / 110, 1 - 28.0f / 130});
    picture(*r.armLeft, "mascot/arm_left");
    // Mirrors the left arm: the x position changes sign and the pivot lies 110 - 68 = 42 units
    // across, at the same 28 units below the top edge.
    r.armRight = &place(monster, "ArmRight", {110 * k, 130 * k}, {152 * k, 192 * k}, {42.0f / 110, 1 - 28.0f / 130});
    picture(*r.armRight, "mascot/arm_right");
    return r;
}

Node& shadowUnder(Node& parent, float k) {
    Node& s = place(parent, "Shadow", {320 * k, 80 * k}, {0, 20 * k});
    picture(s, "mascot/shadow");
    return s;
}

// A smooth sway about the rest angle (a sine, so it starts where the part rests).
void sway(Node& n, float degrees, float period) {
    // Read once at the start. The animator restores the rest pose before it starts a clip, so this
    // is the bound angle and not one left over from an earlier clip.
    const float rest = n.rectValue().localRotation;
    engine::WeakRef<Node> target(&n);
    // The sine is 0 at both ends of the range, so the endless loop restarts without a jump. With 4
    // degrees the part swings between rest - 4 and rest + 4.
    engine::tweens()
        .value(n, 0, 2 * std::numbers::pi_v<float>, period,
               [target, rest, degrees](float v) {
                   if (Node* t = target.get()) t->rect().localRotation = rest + degrees * std::sin(v);
               })
        .loops(-1);
}

// --- the animator's clips --------------------------------------------------------------------

Animator::Clip idleClip(bool blinks) {
    // Length 0 keeps this state running until a trigger leaves it, which is why its tweens may
    // loop for ever: RestorePose cancels them when another state is entered. The breathing takes
    // 1.3 s each way, so 2.6 s for a full breath.
    return {0, [blinks](Animator& a) {
                auto& tw = engine::tweens();
                if (Node* m = a.Part("Monster"))
                    tw.to(*m, TweenProperty::LocalScale, Vec3{0.985f, 1.03f, 1}, 1.3f).ease(Ease::InOutSine).loops(-1, engine::LoopType::Yoyo);
                if (Node* s = a.Part("Sprout")) sway(*s, 4, 3.2f);
                if (!blinks) return;
                if (Node* f = a.Part("Face")) {
                    // The tween's callback runs long after this function has returned, so it holds
                    // the image weakly and does nothing once the image is gone.
                    engine::WeakRef<engine::Image> img(f->getComponent<engine::Image>());
                    // A blink at the end of every cycle, by swapping the face's picture.
                    tw.value(*f, 0, 1, 3.4f, [img](float v) {
                          // The sprite is written on each step, not just when it changes. While
                          // this loop runs, a face set by other code would be replaced at the next
                          // step.
                          if (engine::Image* i = img.get()) i->sprite = v > 0.955f ? MascotPrefabs::kFaceBlink : MascotPrefabs::kFaceIdle;
                      }).loops(-1);
                }
            }};
}

// The arm is up after 0.3 s, waves for 5 legs of 0.18 s until 1.2 s, and is lowered from 1.25 s to
// 1.6 s. The clip has to be longer than that, because at its length the animator goes back to the
// default state and would cut the movement off.
Animator::Clip waveClip() {
    return {1.8f, [](Animator& a) {
                auto& tw = engine::tweens();
                if (Node* arm = a.Part("ArmRight")) {
                    tw.to(*arm, TweenProperty::Rotation, 150.0f, 0.3f).ease(Ease::OutBack);
                    // Each leg swings between 150 and 118 degrees. With an odd number of legs the
                    // arm ends at 118, from where the last tween lowers it.
                    tw.to(*arm, TweenProperty::Rotation, 118.0f, 0.18f).delay(0.3f).ease(Ease::InOutSine).loops(5, engine::LoopType::Yoyo);
                    tw.to(*arm, TweenProperty::Rotation, 0.0f, 0.35f).delay(1.25f).ease(Ease::InOutSine);
                }
                if (Node* m = a.Part("Monster")) {
                    tw.to(*m, TweenProperty::Rotation, -4.0f, 0.3f).ease(Ease::OutSine);
                    tw.to(*m, TweenProperty::Rotation, 0.0f, 0.35f).delay(1.25f).ease(Ease::InOutSine);
                }
                a.SwapSpriteAfter("Face", 0.05f, MascotPrefabs::kFaceSmile);
                a.SwapSpriteAfter("Face", 1.5f, MascotPrefabs::kFaceIdle);
            }};
}

Animator::Clip wiggleClip() {
    return {1.0f, [](Animator& a) {
                auto& tw = engine::tweens();
                if (Node* m = a.Part("Monster")) {
                    tw.to(*m, TweenProperty::Rotation, 6.0f, 0.12f).ease(Ease::OutSine);
                    tw.to(*m, TweenProperty::Rotation, -6.0f, 0.16f).delay(0.12f).ease(Ease::InOutSine).loops(4, engine::LoopType::Yoyo);
                    tw.to(*m, TweenProperty::Rotation, 0.0f, 0.14f).delay(0.76f).ease(Ease::OutSine);
                }
                // The sprout turns against the body. As a child of the monster it inherits the
                // body's angle, so at the first peak it leans 6 - 14 = -8 degrees in all.
                if (Node* s = a.Part("Sprout")) {
                    tw.to(*s, TweenProperty::Rotation, -14.0f, 0.12f).ease(Ease::OutSine);
                    tw.to(*s, TweenProperty::Rotation, 14.0f, 0.16f).delay(0.12f).ease(Ease::InOutSine).loops(4, engine::LoopType::Yoyo);
                    tw.to(*s, TweenProperty::Rotation, 0.0f, 0.14f).delay(0.76f).ease(Ease::OutSine);
                }
                a.SwapSpriteAfter("Face", 0.0f, MascotPrefabs::kFaceJoy);
                a.SwapSpriteAfter("Face", 0.9f, MascotPrefabs::kFaceIdle);
            }};
}

// Uses the face picture without pupils and moves the separate pupil nodes over it. The scale k
// must be the one the rig was built with, since the pupil offsets are distances within the face;
// the angles need no scaling.
Animator::Clip lookClip(float k) {
    return {2.3f, [k](Animator& a) {
                auto& tw = engine::tweens();
                a.SwapSpriteAfter("Face", 0.0f, MascotPrefabs::kFaceLook);
                // Ends where the idle face draws its pupils, so the swap back is seamless.
                const float restRadius = 12.8f * k;
                // The left and right values mirror each other, as 360 - 219 = 141. Angles count
                // counterclockwise from straight up, so both pupils start low and towards the
                // nose: at radius 12.8 the left one sits about 8 to the right of and 10 below the
                // centre of its eye.
                const float start[2] = {219, 141};
                // Within one glance both eyes share the same angle, so they look in the same
                // direction: 70 is to the left and a little up, 292 to the right and a little up.
                const float glance1[2] = {70, 70}, glance2[2] = {292, 292}, endAngle[2] = {219, 141};
                const char* holders[2] = {"PupilLeft", "PupilRight"};
                const char* images[2] = {"PupilLeftImage", "PupilRightImage"};
                for (int i = 0; i < 2; ++i) {
                    Node* h = a.Part(holders[i]);
                    Node* img = a.Part(images[i]);
                    if (!h || !img) continue;
                    // Nothing in this clip hides the holder again. That is done by RestorePose
                    // when the next state is entered, because the holder was inactive when it was
                    // bound.
                    h->setActive(true);
                    h->rect().localRotation = start[i];
                    img->setAnchoredPosition({0, restRadius});
                    tw.to(*img, TweenProperty::AnchoredPosition, Vec2{0, 15 * k}, 0.2f).delay(0.1f);
                    tw.to(*h, TweenProperty::Rotation, glance1[i], 0.25f).delay(0.1f).ease(Ease::OutQuad);
                    tw.to(*h, TweenProperty::Rotation, glance2[i], 0.3f).delay(1.0f).ease(Ease::InOutQuad);
                    tw.to(*h, TweenProperty::Rotation, endAngle[i], 0.25f).delay(1.8f).ease(Ease::OutQuad);
                    tw.to(*img, TweenProperty::AnchoredPosition, Vec2{0, restRadius}, 0.25f).delay(1.8f);
                }
                if (Node* m = a.Part("Monster")) {
                    tw.to(*m, TweenProperty::Rotation, 3.0f, 0.3f).delay(0.1f).ease(Ease::InOutSine);
                    tw.to(*m, TweenProperty::Rotation, -3.0f, 0.4f).delay(1.0f).ease(Ease::InOutSine);
                    tw.to(*m, TweenProperty::Rotation, 0.0f, 0.25f).delay(1.8f).ease(Ease::InOutSine);
                }
                // The pupils are back in place at 1.8 + 0.25 = 2.05 s, before this swap. For the
                // last 0.05 s the separate pupils lie over the drawn ones, until the state ends
                // and hides them.
                a.SwapSpriteAfter("Face", 2.25f, MascotPrefabs::kFaceIdle);
            }};
}

// A swing that dies away, together with one quick stretch and a blink. The movement is over at
// 0.76 s; the rest of the 1.2 s is a pause before the idle state starts again.
Animator::Clip sproutClip() {
    return {1.2f, [](Animator& a) {
                auto& tw = engine::tweens();
                if (Node* s = a.Part("Sprout")) {
                    const float angles[] = {20, -15, 10, -5, 0};
                    float at = 0;
                    // Chains the angles by adding up the delays: the steps start at 0, 0.12, 0.28,
                    // 0.44 and 0.6 s. The list must end with 0 so that the sprout finishes at
                    // rest.
                    for (float angle : angles) {
                        const float d = at == 0 ? 0.12f : 0.16f;
                        tw.to(*s, TweenProperty::Rotation, angle, d).delay(at).ease(Ease::InOutSine);
                        at += d;
                    }
                    // Two yoyo legs go out and back, so the scale is normal again after 0.3 s
                    // without a third tween.
                    tw.to(*s, TweenProperty::LocalScale, Vec3{0.95f, 1.18f, 1}, 0.15f).ease(Ease::OutQuad).loops(2, engine::LoopType::Yoyo);
                }
                a.SwapSpriteAfter("Face", 0.1f, MascotPrefabs::kFaceBlink);
                a.SwapSpriteAfter("Face", 0.26f, MascotPrefabs::kFaceIdle);
            }};
}

// Two blinks made of sprite swaps alone. The last swap has to come before the clip's length, since
// pending swaps are dropped with the clip.
Animator::Clip blinkClip() {
    return {0.55f, [](Animator& a) {
                a.SwapSpriteAfter("Face", 0.0f, MascotPrefabs::kFaceBlink);
                a.SwapSpriteAfter("Face", 0.12f, MascotPrefabs::kFaceIdle);
                a.SwapSpriteAfter("Face", 0.24f, MascotPrefabs::kFaceBlink);
                a.SwapSpriteAfter("Face", 0.36f, MascotPrefabs::kFaceIdle);
            }};
}

// Squash, stretch, settle: the steps end at 0.12, 0.3 and 0.7 s, and the face returns to idle at
// that last moment. Width and height change in opposite directions, which keeps the area nearly
// the same (1.1 x 0.88 = 0.97). The monster's pivot is at its feet, so they stay on the ground.
Animator::Clip bounceClip() {
    return {0.9f, [](Animator& a) {
                auto& tw = engine::tweens();
                if (Node* m = a.Part("Monster")) {
                    tw.to(*m, TweenProperty::LocalScale, Vec3{1.1f, 0.88f, 1}, 0.12f).ease(Ease::OutQuad);
                    tw.to(*m, TweenProperty::LocalScale, Vec3{0.94f, 1.1f, 1}, 0.18f).delay(0.12f).ease(Ease::OutQuad);
                    tw.to(*m, TweenProperty::LocalScale, Vec3{1, 1, 1}, 0.4f).delay(0.3f).ease(Ease::OutBack);
                }
                // The arms hang from pivots near their top, so -30 on the left and 30 on the right
                // both swing outwards.
                if (Node* l = a.Part("ArmLeft")) {
                    tw.to(*l, TweenProperty::Rotation, -30.0f, 0.15f).delay(0.1f).ease(Ease::OutQuad);
                    tw.to(*l, TweenProperty::Rotation, 0.0f, 0.3f).delay(0.35f).ease(Ease::OutBack);
                }
                if (Node* r = a.Part("ArmRight")) {
                    tw.to(*r, TweenProperty::Rotation, 30.0f, 0.15f).delay(0.1f).ease(Ease::OutQuad);
                    tw.to(*r, TweenProperty::Rotation, 0.0f, 0.3f).delay(0.35f).ease(Ease::OutBack);
                }
                a.SwapSpriteAfter("Face", 0.1f, MascotPrefabs::kFaceJoy);
                a.SwapSpriteAfter("Face", 0.7f, MascotPrefabs::kFaceIdle);
            }};
}

// These names are the link between the rig and the clips. The clips skip a part they can't find,
// so a misspelt or missing name raises no error; that part just stays still.
void bindRig(Animator& a, const Rig& r) {
    a.Bind("Monster", *r.monster);
    a.Bind("Sprout", *r.sprout);
    a.Bind("Face", *r.face);
    a.Bind("PupilLeft", *r.pupilLeft);
    a.Bind("PupilRight", *r.pupilRight);
    a.Bind("PupilLeftImage", *r.pupilLeftImage);
    a.Bind("PupilRightImage", *r.pupilRightImage);
    a.Bind("ArmLeft", *r.armLeft);
    a.Bind("ArmRight", *r.armRight);
}

// --- the bubble ------------------------------------------------------------------------------

engine::Label& text(Node& n, const std::string& value, float size, Color color, engine::TextAlign align) {
    auto& l = n.addComponent<engine::Label>();
    l.setText(value);
    l.fontSize = size;
    l.color = color;
    l.align = align;
    l.wrap = true;
    return l;
}

// The minimum equals the preferred size, so a layout group has no smaller size to squeeze the node
// to. A caller can loosen this on the returned element, as rateRow does for its question.
engine::LayoutElement& layoutSize(Node& n, float w, float h, float flexW = -1) {
    auto& e = n.addComponent<engine::LayoutElement>();
    e.minWidth = e.preferredWidth = w;
    e.minHeight = e.preferredHeight = h;
    e.flexibleWidth = flexW;
    return e;
}

// The monster's face in the bubble for an emotion (the real one hides meanwhile).
Node& emotionPortrait(Node& row, const char* name, const char* face) {
    // At this scale the monster is 160 x 168 units, which fits the 176 x 186 reserved for it in
    // the row.
    const float k = 0.4f;
    Node& holder = row.addChild(name);
    layoutSize(holder, 176, 186);
    Node& m = place(holder, "Monster", {400 * k, 420 * k}, {0, 0}, {0.5f, 0});
    buildRig(m, k, face);
    // The pop scales the holder, not the monster inside it. No Animator is added, so the portrait
    // keeps one face and one pose.
    auto& pop = holder.addComponent<ScaleAnimator>();
    pop.startScale = {0.3f, 0.3f, 1};
    pop.finishScale = {1, 1, 1};
    pop.curve = Ease::OutBack;
    pop.duration = 0.4f;
    holder.setActive(false);
    return holder;
}

Node& tail(Node& body, int side) {
    // Left, top, right, bottom. The sprite points down with its base at the top; the base
    // sits over the bubble's rim so the two read as one outline.
    static const Vec2 anchors[4] = {{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}};
    // The sprite points down, so side 0 needs -90 to point left, side 1 needs 180 to point up and
    // side 2 needs 90 to point right. The three tables share the index and must keep the same
    // order.
    static const float rotations[4] = {-90, 180, 90, 0};
    // Each offset moves the base from the edge towards the middle of the bubble, for example 23
    // units to the right on the left side.
    static const Vec2 inward[4] = {{23, 0}, {0, -21}, {-23, 0}, {0, 32}};
    Node& t = body.addChild("Tail" + std::to_string(side));
    auto& r = t.rect();
    r.anchorMin = r.anchorMax = anchors[side];
    r.pivot = {0.5f, 1};
    r.sizeDelta = {72, 72};
    r.localRotation = rotations[side];
    r.anchoredPosition = inward[side];
    picture(t, "mascot/bubble_tail");
    // Without this the bubble's vertical layout would treat the tail as one more row and move it
    // away from its edge.
    t.addComponent<engine::LayoutElement>().ignoreLayout = true;
    // Four tails are made, but only the bottom one is visible at first.
    t.setActive(side == 3);
    return t;
}

// Does not use picture(), because that switches touches off and the button needs its image to
// receive them.
Node& rateButton(Node& parent, const char* name, const char* sprite) {
    Node& n = parent.addChild(name);
    layoutSize(n, 112, 112);
    auto& img = n.addComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    n.addComponent<engine::Button>().pressedScale = 0.9f;
    return n;
}

// Stacks a divider, the question with its two buttons, and a thank-you row. The last two are
// handed to RateVC as separate containers, so that it can treat each as a whole.
Node& rateRow(Node& body) {
    Node& rate = body.addChild("Rate");
    auto& col = rate.addComponent<engine::VerticalLayoutGroup>();
    col.spacing = 14;
    col.childForceExpandHeight = false;
    col.childAlignment = engine::Alignment::UpperCenter;

    Node& divider = rate.addChild("Divider");
    layoutSize(divider, -1, 4);
    auto& line = divider.addComponent<engine::Image>();
    line.sprite = "ui/white";
    line.color = Color::rgba8(201, 149, 106, 90);
    line.raycastTarget = false;

    Node& buttons = rate.addChild("RateButtons");
    auto& row = buttons.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 22;
    row.childAlignment = engine::Alignment::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    Node& question = buttons.addChild("Question");
    text(question, "kRateDescription", 38, kInk.withAlpha(0.85f), engine::TextAlign::Left).font = "game-regular";
    question.addComponent<LocalizedText>();
    // The question takes the spare width. The row prefers 420 + 2 x 112 + 2 x 22 = 688 units;
    // lowering the minimum to 200 lets it shrink to 468, with the text wrapping and the buttons
    // keeping their size.
    layoutSize(question, 420, 100, 1).minWidth = 200;
    Node& up = rateButton(buttons, "ThumbUp", "mascot/thumb_up");
    Node& down = rateButton(buttons, "ThumbDown", "mascot/thumb_down");

    Node& thanks = rate.addChild("Thanks");
    auto& trow = thanks.addComponent<engine::HorizontalLayoutGroup>();
    trow.spacing = 16;
    trow.childAlignment = engine::Alignment::MiddleCenter;
    trow.childForceExpandWidth = false;
    trow.childForceExpandHeight = false;
    Node& heart = thanks.addChild("Heart");
    layoutSize(heart, 72, 72);
    picture(heart, "mascot/heart").preserveAspect = true;
    Node& thanksText = thanks.addChild("Text");
    text(thanksText, "kRateThanks", 40, Color::rgba8(214, 84, 42), engine::TextAlign::Left);
    thanksText.addComponent<LocalizedText>();
    layoutSize(thanksText, 560, 90);

    auto& vc = rate.addComponent<RateVC>();
    vc.rateBtnsContainer = &buttons;
    vc.thanksContainer = &thanks;
    vc.BindButtons(*up.getComponent<engine::Button>(), *down.getComponent<engine::Button>());
    // Comes last because the containers and buttons have to be set before a state is applied.
    vc.SetState(RateVC::State::None);
    return rate;
}

} // namespace

// Each name is used both as a trigger and as the state it leads to, so MonsterButton must add a
// state of the same name for each entry here.
std::vector<std::string> MascotPrefabs::IdleTriggers() { return {"wave", "wiggle", "look", "sprout", "blink", "bounce"}; }

// The root holds the touch area and the button, while the animated monster and its shadow are
// children. The clips therefore move the monster without moving the area that takes the taps.
Node& MascotPrefabs::MonsterButton(Node& parent, float height) {
    const float k = height / kRigHeight;
    Node& root = place(parent, "MonsterButton", {400 * k, 440 * k}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& hit = root.addComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);  // the button's touch area; nothing drawn
    auto& button = root.addComponent<engine::Button>();
    button.pressedScale = 0.95f;
    button.disabledColor = Color(1, 1, 1, 1);

    // Added before the monster so that it is drawn behind it.
    Node& shadow = shadowUnder(root, k);
    Node& monster = place(root, "Monster", {400 * k, 420 * k}, {0, 12 * k}, {0.5f, 0});
    Rig rig = buildRig(monster, k, kFaceIdle);

    auto& animator = monster.addComponent<Animator>();
    // Has to be the first state added: that makes it the default, to which the timed clips below
    // return.
    animator.AddState("Idle", idleClip(true));
    animator.AddState("wave", waveClip());
    animator.AddState("wiggle", wiggleClip());
    animator.AddState("look", lookClip(k));
    animator.AddState("sprout", sproutClip());
    animator.AddState("blink", blinkClip());
    animator.AddState("bounce", bounceClip());
    // The idle clips start only from Idle. A trigger set while another clip plays waits, and is
    // taken once the animator is back in Idle.
    for (const auto& trigger : IdleTriggers()) animator.AddTransition("Idle", trigger, trigger);
    // An empty source means any state, so a reset cuts a running clip short. It is added last, so
    // in Idle a pending idle trigger is taken before it.
    animator.AddTransition("", MonsterAC::resetTrigger, "Idle");
    bindRig(animator, rig);

    auto& ac = monster.addComponent<MonsterAC>();
    ac.animator = &animator;
    ac.defaultSprite = kFaceIdle;
    ac.goodAnimSprite = kFaceJoy;
    ac.failAnimSprite = kFaceFail;
    ac.scaleForJump = 0.82f;
    ac.shadowScale = 0.6f;
    ac.scaleForJumpTime = 0.36f;
    ac.scaleEaseType = Ease::InOutSine;
    ac.upEaseType = Ease::OutQuad;
    ac.downEaseType = Ease::InQuad;
    // Distances follow the monster's size, while times and scale factors do not: a height of 210
    // gives k = 0.5 and a jump of 75 units in the same time.
    ac.moveUpDistance = 150 * k;
    ac.goodAnimUpTime = 0.32f;
    ac.failAnimTime = 0.9f;
    ac.idleAnimationsKeys = IdleTriggers();
    ac.leftArm = rig.armLeft;
    ac.rightArm = rig.armRight;

    auto& vc = root.addComponent<MonsterBtnVC>();
    vc.monsterImg = &monster;
    vc.shadowImg = &shadow;
    vc.monsterPicture = rig.face->getComponent<engine::Image>();
    vc.monsterAC = &ac;
    return root;
}

// The same rig without a touch area, button or triggers. Its Animator has a single state that only
// breathes and sways, and PupilsMonsterAC is given the pupils and the face picture.
Node& MascotPrefabs::MenuMonster(Node& parent, Node& beginMovePoint, float height) {
    const float k = height / kRigHeight;
    Node& root = place(parent, "MenuMonster", {400 * k, 440 * k}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    shadowUnder(root, k);
    Node& monster = place(root, "Monster", {400 * k, 420 * k}, {0, 12 * k}, {0.5f, 0});
    Rig rig = buildRig(monster, k, kFaceIdle);
    auto& animator = monster.addComponent<Animator>();
    animator.AddState("Idle", idleClip(false));  // the pupils own the face's picture here
    bindRig(animator, rig);

    auto& pupils = root.addComponent<PupilsMonsterAC>();
    pupils.leftPupil = rig.pupilLeft;
    pupils.rightPupil = rig.pupilRight;
    pupils.leftPupilImage = rig.pupilLeftImage;
    pupils.rightPupilImage = rig.pupilRightImage;
    pupils.monsterImg = rig.face->getComponent<engine::Image>();
    pupils.pupilsAnimSprite = kFaceLook;
    // Radii are distances within the face and so scale with k, like the offsets in lookClip.
    pupils.minPupilRotateVectorRadius = 8 * k;
    pupils.maxPupilRotateVectorRadius = 17 * k;
    pupils.timeChangePupilsPosition = 0.22f;
    pupils.repeatPupilsChangePositions = 2.6f;
    pupils.useFirstMove = true;
    pupils.firstPupilRotateVectorRadius = 15 * k;
    pupils.firstPupilRotateVectorAngle = 200;  // down and to the left: at what is below it

    auto& logo = root.addComponent<MonsterLogoAC>();
    logo.pupilsMonsterAC = &pupils;
    // The root is moved, not the inner monster, so the shadow travels along and the Animator's
    // scaling of the monster does not interfere.
    logo.monster = &root;
    logo.beginMovePoint = &beginMovePoint;
    logo.delayBeforePlay = 0.2f;
    logo.moveTime = 0.7f;
    logo.moveEase = Ease::OutBack;
    logo.delayBeforePupilsMoveBegan = 0.3f;
    return root;
}

// Builds the bubble from back to front: background, effects, then the body with its tails, message
// row and rating row. The view is added after them, when the nodes it refers to exist.
Node& MascotPrefabs::InfoMonsterPopup(Node& parent, engine::WeakRef<Node> pointAt) {
    Node& root = parent.addChild("InfoMonsterPopup");
    root.rect().stretchToFill();
    // First, so that the view finds it when it makes itself invisible on creation.
    root.addComponent<engine::CanvasGroup>();

    // Clear and touch-through: the player keeps building words while the bubble is open.
    Node& bg = root.addChild("Bg");
    bg.rect().stretchToFill();
    auto& bgImage = bg.addComponent<engine::Image>();
    bgImage.color = Color(0, 0, 0, 0);
    bgImage.raycastTarget = false;
    bg.addComponent<engine::EventTrigger>();

    // Behind the bubble: effects burst out from under it.
    Node& effects = root.addChild("Effects");
    effects.setSize({10, 10});

    Node& body = root.addChild("Body");
    // Only the width is lasting. The fitter below sets the height from the content, so a longer
    // message or a visible rating row makes the bubble taller.
    body.setSize({860, 300});
    auto& face = body.addComponent<engine::Image>();
    face.sprite = "mascot/bubble";
    face.type = engine::Image::Type::Sliced;
    // Taps go through the bubble to the words and letters under it; only its rate buttons
    // take them.
    face.raycastTarget = false;
    auto& column = body.addComponent<engine::VerticalLayoutGroup>();
    column.padding = {60, 60, 40, 52};
    column.spacing = 14;
    column.childForceExpandHeight = false;
    auto& fit = body.addComponent<engine::ContentSizeFitter>();
    fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) tail(body, i);

    Node& row = body.addChild("Row");
    auto& h = row.addComponent<engine::HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = engine::Alignment::MiddleLeft;
    h.childForceExpandWidth = false;
    h.childForceExpandHeight = false;
    Node& smile = emotionPortrait(row, "EmotionSmile", kFaceSmile);
    Node& wonder = emotionPortrait(row, "EmotionWonder", kFaceWonder);
    Node& message = row.addChild("Message");
    auto& label = text(message, "", 42, kInk, engine::TextAlign::Left);
    label.lineSpacing = 1.05f;
    auto& grow = message.addComponent<engine::LayoutElement>();
    // The message takes the width that a portrait leaves in the row.
    grow.flexibleWidth = 1;
    grow.minHeight = 90;

    Node& rate = rateRow(body);

    // The namespace is needed: inside this function the plain name means the function itself, not
    // the popup class.
    auto& vc = root.addComponent<game::InfoMonsterPopup>();
    PopupFrame frame{&root, &bg, &body};
    PopupPrefab::Wire(vc, frame, PopupPrefab::Motion::Pop);
    vc.messageLabel = &label;
    // The order is fixed by the Emotion enum, because emotion i is looked up at i - 1: Smile (1)
    // comes first, Wonder (2) second.
    vc.emotions = {&smile, &wonder};
    vc.animationParent = &effects;
    // Entry 0 belongs to Animation::Circles. The burst area is 900 wide against the body's 860, so
    // it reaches 20 units past the bubble on each side.
    vc.animationTemplates = {AnimationTemplate::Of<CirclesFireWorkAC>(
        [](Node& p) -> Node& { return MascotPrefabs::CirclesFireWork(p, {900, 360}); })};
    vc.rateVC = rate.getComponent<RateVC>();
    vc.pointTarget = pointAt;
    return root;
}

// The weak reference is captured by value, so the template can be kept after this call, and each
// bubble made from it points at the same node.
PopupTemplate MascotPrefabs::InfoMonsterPopupTemplate(engine::WeakRef<Node> pointAt) {
    return PopupTemplate::Of<game::InfoMonsterPopup>([pointAt](Node& parent) -> Node& { return InfoMonsterPopup(parent, pointAt); });
}

// Three layers around one centre, with the glow on top. Only the middle layer is given to RaysAC
// for turning and only the soft one for fading. For a size of 400 the layers measure 440, 400 and
// 220.
Node& MascotPrefabs::Rays(Node& parent, float size) {
    Node& root = place(parent, "Rays", {size, size}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    Node& soft = place(root, "Soft", {size * 1.1f, size * 1.1f}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    picture(soft, "effects/rays_soft").color = Color::rgba8(255, 214, 120, 200);
    Node& turning = place(root, "Turning", {size, size}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    picture(turning, "effects/rays").color = Color::rgba8(255, 236, 160, 230);
    Node& glow = place(root, "Glow", {size * 0.55f, size * 0.55f}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    picture(glow, "effects/glow").color = Color::rgba8(255, 248, 214, 255);
    auto& rays = root.addComponent<RaysAC>();
    rays.rotateTransform = &turning;
    rays.alphaTransform = &soft;
    rays.rotateSpeed = 6;         // a turn in about 17 s
    rays.changeAlphaSpeed = 70;   // a fade in about 1.4 s
    rays.clockwise = true;
    return root;
}

// The 10 x 10 nodes only mark the centre; the extent of the burst comes from sphereSize.
Node& MascotPrefabs::CirclesFireWork(Node& parent, Vec2 sphereSize) {
    Node& root = place(parent, "CirclesFireWork", {10, 10}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    Node& p = place(root, "Particles", {10, 10}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& burst = p.addComponent<ParticleBurst>();
    burst.sprites = {"effects/circle", "effects/circle", "effects/sparkle"};
    burst.colors = {Color::rgba8(255, 122, 58), Color::rgba8(255, 180, 76), Color::rgba8(42, 165, 149), Color::rgba8(95, 212, 196),
                    Color::rgba8(255, 224, 102), Color::rgba8(255, 127, 174), Color::rgba8(149, 116, 238)};
    burst.count = 34;
    burst.duration = 1.0f;
    burst.shapeScale = sphereSize;
    burst.minBirthRadius = 0.75f;
    burst.minTravel = 60;
    burst.maxTravel = 190;
    burst.minSize = 20;
    burst.maxSize = 48;
    burst.endSizeFactor = 0.35f;
    burst.gravityDrop = 40;
    burst.maxSpin = 180;
    // Sits on the root, not on the particle node, because a one-shot animation destroys its own
    // node at the end and the particles must go with it.
    auto& ac = root.addComponent<CirclesFireWorkAC>();
    ac.particleSystem = &burst;
    return root;
}

Node& MascotPrefabs::TapMeHint(Node& parent) {
    Node& root = place(parent, "TapMeHint", {10, 10}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    Node& p = place(root, "Particles", {10, 10}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& rings = p.addComponent<ParticleBurst>();
    rings.sprites = {"effects/ring"};
    rings.colors = {Color::rgba8(255, 170, 60, 235), Color::rgba8(255, 205, 90, 235)};
    rings.count = 3;
    rings.duration = 1.3f;
    rings.emitDuration = 0.6f;
    // Setting each minimum equal to its maximum, here and for travel and size below, leaves no
    // spread, so the rings are alike. Zero shape and zero travel keep them on one centre.
    rings.minLifetimeShare = rings.maxLifetimeShare = 0.7f;
    rings.shapeScale = {0, 0};
    rings.minTravel = rings.maxTravel = 0;
    rings.minSize = rings.maxSize = 90;
    rings.endSizeFactor = 2.6f;
    rings.sizeEase = Ease::OutCubic;
    rings.fadeStart = 0.25f;
    auto& ac = root.addComponent<TapMeHintAC>();
    ac.particles = &rings;
    return root;
}

std::vector<AnimationTemplate> MascotPrefabs::EffectTemplates() {
    // The builders are called with the parent alone, so their default sizes apply. The small
    // functions are needed because a plain pointer to a builder would lose those defaults.
    return {AnimationTemplate::Of<RaysAC>([](Node& p) -> Node& { return Rays(p); }),
            AnimationTemplate::Of<CirclesFireWorkAC>([](Node& p) -> Node& { return CirclesFireWork(p); }),
            AnimationTemplate::Of<TapMeHintAC>([](Node& p) -> Node& { return TapMeHint(p); })};
}

} // namespace game
