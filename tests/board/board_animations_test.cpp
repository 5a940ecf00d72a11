// The found-word wave and burst and the hint flight: their timing to the frame, their sizes,
// and that they end and remove themselves.
#include "board/HintAC.h"
#include "board/WaveScaleObjectsAC.h"
#include "board/WordGuessedAC.h"
#include "engine/audio/AudioSource.h"
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "mascot/AnimationsManager.h"
#include "mascot/ParticleBurst.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "support/Numbered.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Node;

// The scene holds a word of five letters, a hint button and a layer whose manager creates the
// animations. A test asks the manager for an animation, calls Setup, then Play, and advances time
// by stepping frames of 0.05 s.
class BoardAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 0.05 s frames: every pause below is a whole number of frames.
        app.backend().setStep(0.05);
        app.world().scenes().add("Anim", [](Node& root) {
            Node& canvas = root.addChild("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
            Node& word = canvas.addChild("Word");
            word.rect().sizeDelta = {600, 100};
            word.addComponent<engine::HorizontalLayoutGroup>();
            // The letters are L0 to L4, the names that letters() looks up.
            for (int i = 0; i < 5; ++i) word.addChild(testing_support::numbered("L", i)).rect().sizeDelta = {100, 100};
            Node& button = canvas.addChild("Hint");
            button.rect().anchoredPosition = {400, -800};
            Node& layer = canvas.addChild("Animations");
            layer.rect().stretchToFill();
            auto& m = layer.addComponent<game::AnimationsManager>();
            m.animationsParent = &layer;
            // The templates of the three animations that the tests request through Create.
            m.animationTemplates = {game::HintAC::Template(), game::WordGuessedAC::Template(),
                                    game::WaveScaleObjectsAC::Template()};
        });
        app.loadScene("Anim");
        app.step();
        manager = app.find("Canvas/Animations")->getComponent<game::AnimationsManager>();
    }
    // Gives the first n letters in row order. The scene has five, so n must not exceed 5.
    std::vector<Node*> letters(int n) {
        std::vector<Node*> out;
        for (int i = 0; i < n; ++i) out.push_back(app.find("Canvas/Word/L" + std::to_string(i)));
        return out;
    }
    // A letter at rest has a scale of exactly 1, so any other value means its bob is under way.
    static float height(Node* n) { return n->rectValue().localScale.y; }

    testing_support::TestApp app;
    game::AnimationsManager* manager = nullptr;
};

TEST_F(BoardAnimationsTest, AWaveStartsEachBobAfterTheOneBefore) {
    auto* wave = manager->Create<game::WaveScaleObjectsAC>();
    ASSERT_NE(wave, nullptr);
    // Setup of the wave takes weak references, while the letters themselves stay owned by the
    // scene.
    std::vector<engine::WeakRef<Node>> four;
    for (Node* n : letters(4)) four.emplace_back(n);
    bool ended = false;
    wave->Setup(four, [&] { ended = true; });
    wave->Play();
    auto l = letters(4);
    // The last bob starts 3 x 0.2 = 0.6 s after the first.
    int frame = 0;
    // The last letter's scale is untouched until its bob starts, so the exact comparison works.
    // 0.6 s is 12 frames of 0.05 s, and the range below allows one more. The limit of 40 keeps a
    // wave that never reaches the letter from hanging the test.
    while (height(l[3]) == 1.0f && frame < 40) {
        app.step();
        ++frame;
    }
    EXPECT_GT(height(l[0]), 1.0f);
    EXPECT_GE(frame, 12);
    EXPECT_LE(frame, 13);
    app.step(2);
    EXPECT_TRUE(ended) << "the wave ends once the last bob has started";
    // A bob is up 0.5 s, holds 0.5 s and comes back in 0.5 s.
    app.step(40);
    for (Node* n : l) EXPECT_FLOAT_EQ(height(n), 1.0f);
    EXPECT_EQ(manager->LiveCount(), 0u);
}

TEST_F(BoardAnimationsTest, AFoundWordBurstsAroundItsLettersAndEndsAtOnce) {
    auto* guessed = manager->Create<game::WordGuessedAC>();
    ASSERT_NE(guessed, nullptr);
    bool ended = false;
    guessed->Setup(letters(5), [&] { ended = true; });
    Node* word = app.find("Canvas/Word");
    auto* burst = word->getComponentInChildren<game::ParticleBurst>(true);
    ASSERT_NE(burst, nullptr) << "the burst sits on the word";
    // Setup alone must size the burst, as Play has not been called yet. The width grows with the
    // number of letters, while the height is fixed.
    EXPECT_FLOAT_EQ(burst->shapeScale.x, 5 * guessed->sphereSizeXForeOneLetter);
    EXPECT_FLOAT_EQ(burst->shapeScale.y, guessed->sphereSizeY);
    guessed->Play();
    app.step();
    EXPECT_TRUE(ended) << "its end callbacks come one frame after it started";
    app.step(2);
    EXPECT_GT(burst->ParticleCount(), 0u) << "the burst runs on";
    // 80 frames are 4 s, time for the particles to die out.
    app.step(80);
    EXPECT_EQ(word->getComponentInChildren<game::ParticleBurst>(true), nullptr) << "and removes itself";
}

TEST_F(BoardAnimationsTest, AHintFlightLandsAfterItsFlightAndBurst) {
    auto* flight = manager->Create<game::HintAC>();
    ASSERT_NE(flight, nullptr);
    int landed = 0;
    Node* target = letters(5)[2];
    flight->Setup(*app.find("Canvas/Hint"), *target, [&] { ++landed; });
    flight->Play();
    EXPECT_EQ(manager->GetIsPlayingCount<game::HintAC>(), 1);
    // Read before any frame passes, because the flight is removed once it has ended.
    const float burst = flight->particlesFireWork->Duration();
    // One frame, the flight, the burst, one frame.
    const int frames = 1 + static_cast<int>(flight->moveTime / 0.05f + 0.5f) + static_cast<int>(burst / 0.05f + 0.5f) + 1;
    // Adding 0.5 before the cast rounds to the nearest frame. A flight of 1 s and a burst of 0.5
    // s, for example, would give 1 + 20 + 10 + 1 = 32 frames: nothing may have landed after 30,
    // and the callback must have come exactly once by 33.
    app.step(frames - 2);
    EXPECT_EQ(landed, 0);
    app.step(3);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(manager->GetIsPlayingCount<game::HintAC>(), 0);
}

TEST_F(BoardAnimationsTest, TheHintFlightIsHeardAtItsConfiguredVolume) {
    game::SoundsManager::Create(app.world().persistentRoot());
    app.step();
    auto config = game::ImprovedSoundConfig::Load(game::SoundNames::kHint);
    ASSERT_TRUE(config && !config->audioClips.empty());
    // With a configured volume of 1, a source left at full volume would pass as well.
    ASSERT_NE(config->volume, 1.0f) << "the packaged hint sound has a volume of its own";
    auto* flight = manager->Create<game::HintAC>();
    flight->Setup(*app.find("Canvas/Hint"), *letters(5)[0], {});
    flight->Play();
    const engine::AudioSource* heard = nullptr;
    // No frame is stepped after Play, so the sound must already be playing when Play returns. The
    // source is recognised by its clip.
    for (engine::AudioSource* s : game::SoundsManager::Instance()->AudioSources())
        if (s->isPlaying() && s->clip() == config->audioClips.front()) heard = s;
    ASSERT_NE(heard, nullptr);
    EXPECT_FLOAT_EQ(heard->volume(), config->volume);
}

} // namespace
