// A visit's start on the real store scene: the pan to the entrance, the door, the walk-in, the
// selection panel and the section grid, at the times the store promises.
#include <algorithm>
#include <set>

#include "engine/animation/animation_player.h"
#include "engine/ui/image.h"
#include "feedback/audio_manager.h"
#include "store_scene.h"

using namespace storetest;

TEST_F(StoreScene, WalkInShowsThePanelThenTheGrid) {
  SelectionController& c = controller();
  engine.step(kFrame);
  // Voice line 1 at once.
  ASSERT_TRUE(AudioManager::instance);
  eng::AudioSource* voice = AudioManager::instance->childVoiceSource.get();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->clip, AudioManager::instance->childVoiceClip.at(1));
  EXPECT_FALSE(c.backArrow->activeSelf());
  for (const SceneData& s : c.gamePlayItem.sceneItems) {
    if (s.myBtn) {
      EXPECT_FALSE(s.myBtn->enabled());
    }
  }
  eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
  ASSERT_NE(shopper, nullptr);
  EXPECT_TRUE(shopper->activeSelf());
  for (size_t i = 0; i < c._character.size(); ++i) {
    if (static_cast<int>(i) != c.randomChar) {
      EXPECT_FALSE(c._character[i].mainObj->activeSelf());
    }
  }

  RunUntil(9.9);
  EXPECT_FALSE(log.contains("Door Click : 0"));
  EXPECT_GT(ViewX(), c.minPoint);
  RunUntil(10.05);
  EXPECT_TRUE(log.contains("Door Click : 0"));
  EXPECT_FLOAT_EQ(ViewX(), c.minPoint);

  RunUntil(12.95);
  EXPECT_FALSE(c.mainPanelItems.mainPanel->activeSelf());
  RunUntil(13.05);
  EXPECT_NEAR(shopper->transform().localPosition().y, -1.4f, 1e-4);
  EXPECT_NEAR(shopper->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_FALSE(shopper->child(0)->activeSelf());
  EXPECT_TRUE(shopper->child(1)->activeSelf());
  EXPECT_TRUE(c.mainPanelItems.mainPanel->activeSelf());
  EXPECT_TRUE(c.backArrow->activeSelf());
  EXPECT_TRUE(c.forwardArrow->activeSelf());
  EXPECT_FALSE(c.mainPanelItems.grid->activeSelf());

  const std::vector<int>& drawn = c.gamePlayItem.remainingScene;
  ASSERT_GE(drawn.size(), 4u);
  ASSERT_LE(drawn.size(), 6u);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
  for (size_t i = 0; i < 6; ++i) {
    eng::Image* icon = c.mainPanelItems.icon[i].get();
    eng::Image* slot = c.mainPanelItems.gridIcon[i].get();
    if (i < drawn.size()) {
      EXPECT_EQ(icon->sprite, c.mainPanelItems.iconSprites[drawn[i]]);
      EXPECT_EQ(slot->sprite, icon->sprite) << "grid and panel agree in slot " << i;
      EXPECT_EQ(slot->sprite->name(), std::to_string(drawn[i]));
      EXPECT_TRUE(icon->gameObject().activeSelf());
      EXPECT_TRUE(slot->gameObject().activeSelf());
    } else {
      EXPECT_FALSE(icon->gameObject().activeSelf());
      EXPECT_FALSE(slot->gameObject().activeSelf());
    }
  }

  // The board springs open and the icons pop in, all well inside the panel's 3 s.
  RunUntil(14.5);
  EXPECT_NEAR(c.mainPanelItems.mainPanel->child(0)->transform().localScale().y, 1.0f, 1e-4);
  for (size_t i = 0; i < drawn.size(); ++i)
    EXPECT_NEAR(c.mainPanelItems.icon[i]->transform().localScale().x, 1.0f, 1e-4) << i;

  RunUntil(15.95);
  EXPECT_TRUE(c.mainPanelItems.mainPanel->activeSelf());
  RunUntil(16.05);
  EXPECT_FALSE(c.mainPanelItems.mainPanel->activeSelf());
  EXPECT_TRUE(c.mainPanelItems.grid->activeSelf());
  for (const SceneData& s : c.gamePlayItem.sceneItems) {
    if (s.myBtn) {
      EXPECT_TRUE(s.myBtn->enabled());
    }
  }
}

TEST_F(StoreScene, SeedsGiveDifferentShoppersAndLists) {
  // Across seeds both shoppers turn up and lists of every allowed length are drawn.
  std::set<int> shoppers;
  std::set<size_t> lengths;
  for (unsigned long long seed = 1; seed <= 12; ++seed) {
    if (seed > 1) {
      TearDown();
      engine.scenes().loadSceneNow(4);  // leave the store, then build it afresh
      Load(seed);
    }
    RunUntil(engine.time().time + 13.1);
    shoppers.insert(controller().randomChar);
    lengths.insert(controller().gamePlayItem.remainingScene.size());
  }
  EXPECT_EQ(shoppers.size(), 2u);
  EXPECT_EQ(lengths, (std::set<size_t>{4, 5, 6}));
}

TEST_F(StoreScene, TooFewDistinctIconsDrawsWhatExists) {
  SelectionController& c = controller();
  auto& sprites = c.mainPanelItems.iconSprites;
  // Three distinct pictures; the rest repeat or are missing.
  sprites = {sprites[0], sprites[1], sprites[0], nullptr, sprites[2], sprites[1], nullptr};
  RunUntil(13.1);
  std::vector<int> drawn = c.gamePlayItem.remainingScene;
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 4}));
  EXPECT_TRUE(log.contains("only 3 distinct icon sprites")) << log.text();
  RunUntil(16.1);
  EXPECT_TRUE(c.mainPanelItems.grid->activeSelf());
}

TEST_F(StoreScene, AmbientLoopsBlinkAndHop) {
  SelectionController& c = controller();
  auto playing = [&] {
    int n = 0;
    for (auto& light : c.lightBlinkingAnim) n += light->isPlaying() ? 1 : 0;
    return n;
  };
  // Some decoration is up in the air 0.3 s into its hop, and every one is back down by 0.7 s.
  auto heights = [&] {
    std::vector<float> y;
    for (auto& item : c.utilityItemJumping) y.push_back(item->transform().position().y);
    return y;
  };
  std::vector<float> rest = heights();
  engine.step(kFrame);
  EXPECT_EQ(playing(), 1);
  RunUntil(0.28);
  std::vector<float> up = heights();
  int raised = 0;
  for (size_t i = 0; i < up.size(); ++i) raised += up[i] > rest[i] + 0.4f ? 1 : 0;
  EXPECT_EQ(raised, 1);
  RunUntil(0.7);
  // The hop came back to where it started.
  for (size_t i = 0; i < up.size(); ++i) EXPECT_LE(heights()[i], rest[i] + 1e-3f) << i;
  RunUntil(6.05);
  EXPECT_GE(playing(), 1);
  EXPECT_GE(c.lightBlinkingAnim.size(), 4u);
}
