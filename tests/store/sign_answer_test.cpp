// A shop sign answers every tap a child can see: one not on today's list wobbles and the voice
// says no (the street stays), then it is still again; a listed one still opens its section.
#include <algorithm>
#include <cmath>

#include "feedback/audio_manager.h"
#include "store/street_player.h"

using namespace storetest;

namespace {

class SignAnswer : public StreetPlayer {};

// Degrees from rest, either way (the angle may read 359 for -1).
float Off(float z, float rest) { return std::abs(std::remainder(z - rest, 360.0f)); }

TEST_F(SignAnswer, AnUnlistedSignWobblesAndSaysNoAListedOneOpens) {
  RunUntil(17);  // walk-in, board and grid are over
  SelectionController& c = controller();
  const auto& listed = c.gamePlayItem.remainingScene;
  int unlisted = 0;
  while (std::find(listed.begin(), listed.end(), unlisted) != listed.end()) ++unlisted;
  ASSERT_LT(unlisted, 7);
  eng::SceneObject* sign = Sign(unlisted);
  ASSERT_NE(sign, nullptr);
  WalkTo(sign->transform().position().x);
  const eng::Vec3 rest = sign->transform().localEulerAngles();
  eng::AudioSource* voice = AudioManager::instance->childVoiceSource.get();
  voice->clip = nullptr;

  for (int round = 0; round < 2; ++round) {  // a second tap wobbles from rest again
    SCOPED_TRACE("tap " + std::to_string(round + 1));
    int refusals = log.count("Wrong Scene : Not Require");
    Tap(sign);
    EXPECT_EQ(log.count("Wrong Scene : Not Require"), refusals + 1);
    ASSERT_NE(voice->clip, nullptr) << "the voice says no";
    EXPECT_TRUE(voice->clip == AudioManager::instance->childVoiceClip.at(4) ||
                voice->clip == AudioManager::instance->childVoiceClip.at(5));
    voice->clip = nullptr;
    float widest = 0;
    for (double end = engine.time().time + 0.3; engine.time().time < end; engine.step(kFrame))
      widest = std::max(widest, Off(sign->transform().localEulerAngles().z, rest.z));
    EXPECT_GT(widest, 5) << "the sign visibly wobbles";
  }
  RunUntil(engine.time().time + 1);
  EXPECT_NEAR(Off(sign->transform().localEulerAngles().z, rest.z), 0, 1e-3) << "and comes back to rest";
  EXPECT_EQ(c.recenetVisitScene, -1) << "nothing opens";
  EXPECT_FALSE(FadeShown());

  int s = listed.front();
  EXPECT_NEAR(Off(Sign(s)->transform().localEulerAngles().z, 0), 0, 1e-3);
  EnterBySign(s);
}

}  // namespace
