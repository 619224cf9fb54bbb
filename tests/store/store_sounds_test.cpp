// Loading the store reads only the sounds that start playing (the music): the others wait for
// their first play, so the store opens without decoding the game's whole sound set.
#include "engine/audio/audio_source.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class StoreSounds : public StoreScene {
 protected:
  void SetUp() override {}
};

TEST_F(StoreSounds, OnlyThePlayingClipsAreDecodedAtLoad) {
  size_t before = eng::AudioClip::DecodeCount();
  Load(1);
  size_t decoded = eng::AudioClip::DecodeCount() - before;
  int named = 0, playing = 0;
  ASSERT_NE(engine.scenes().active(), nullptr);
  for (eng::Scene* scene : {engine.scenes().active(), &engine.scenes().kept()})
    for (const auto& root : scene->roots())
      for (auto* src : root->getComponentsInChildren<eng::AudioSource>(/*includeInactive=*/true)) {
        if (src->clip) ++named;
        if (src->isPlaying()) ++playing;
      }
  EXPECT_GE(playing, 1) << "the music plays from the start";
  EXPECT_LE(decoded, static_cast<size_t>(playing));
  EXPECT_GT(named, playing * 3) << "the store names many clips";
}

}  // namespace
