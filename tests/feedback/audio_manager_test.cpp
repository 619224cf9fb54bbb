// The sound registry: start-up from the shipped fragment, playing by name, voices, switches.
#include <set>

#include "engine/core/random.h"
#include "feedback/audio_manager_fixture.h"

using namespace eng;
using audiomanagertest::AudioManagerScene;

// The players are compared with the entries one by one, then counted through a set: two entries
// sharing one source would make the set smaller than the list.
TEST_F(AudioManagerScene, StartUpBuildsOnePlayerPerEntryAndKeepsTheManager) {
  ASSERT_GE(manager->sounds.size(), 30u);
  EXPECT_EQ(manager->sounds[0].name, "Music");
  EXPECT_EQ(manager->gameObject().scene(), &engine.scenes().kept());  // survives scene loads
  std::set<AudioSource*> players;
  for (size_t i = 0; i < manager->sounds.size(); ++i) {
    const Sound& s = manager->sounds[i];
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.clip);  // every name of the fragment has its clip
    ASSERT_TRUE(s.source);
    EXPECT_EQ(&s.source->gameObject(), &manager->gameObject());
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_FLOAT_EQ(s.source->volume, s.volum);
    EXPECT_EQ(s.source->loop, s.loop);
    // Only entry 0, the music, ignores the listener volume. ListenerVolumeZeroLeavesOnlyTheMusic
    // depends on this.
    EXPECT_EQ(s.source->ignoreListenerVolume, i == 0);
    EXPECT_EQ(s.source->isPlaying(), s.playOnAwake);
    players.insert(s.source.get());
  }
  EXPECT_EQ(players.size(), manager->sounds.size());
  EXPECT_TRUE(manager->sounds[0].loop && manager->sounds[0].playOnAwake);
  // Guards the fixed index 19 used below; the count itself follows the voice texts.
  ASSERT_GE(audiomanagertest::ChildVoiceLines(), 20);
  ASSERT_EQ(manager->childVoiceClip.size(), static_cast<size_t>(audiomanagertest::ChildVoiceLines()));
  ASSERT_EQ(manager->selectionVoiceClip.size(), 7u);
  EXPECT_EQ(manager->childVoiceClip[19]->name(), "child_19");
  EXPECT_EQ(manager->selectionVoiceClip[6]->name(), "section_6");
  EXPECT_TRUE(manager->childVoiceSource && manager->selectionVoiceSource);
  EXPECT_TRUE(manager->canVibrate);
  EXPECT_FALSE(manager->isSoundMute);
}

TEST_F(AudioManagerScene, UnknownNamesAreLoggedAndNothingPlays) {
  LogCapture log;
  manager->Play("click");  // names are compared exactly
  manager->Stop("Nope");
  EXPECT_TRUE(log.contains("Sound click not found"));
  EXPECT_TRUE(log.contains("Sound Nope not found"));
  // Starts at 1 because entry 0, the music, has been playing since start-up.
  for (size_t i = 1; i < manager->sounds.size(); ++i) EXPECT_FALSE(manager->sounds[i].source->isPlaying());
}

// Without a restart the 0.3 s clip would be over after the second 0.2 s of steps. With it, the
// clip is at 0.2 s there and ends within the last 0.15 s, at 0.35 s.
TEST_F(AudioManagerScene, PlayRestartsAnEntryInsteadOfOverlapping) {
  AudioSource* door = source("Door");
  manager->Play("Door");
  audiotest::Steps(engine, 0.2f);
  manager->Play("Door");
  EXPECT_LT(door->time(), 0.01f);
  audiotest::Steps(engine, 0.2f);
  EXPECT_TRUE(door->isPlaying());  // 0.3 s clip, restarted 0.2 s ago
  audiotest::Steps(engine, 0.15f);
  EXPECT_FALSE(door->isPlaying());
}

// The mute flag is looked at when a sound is asked for: a loop already running goes on, and Stop
// works regardless of the flag.
TEST_F(AudioManagerScene, MuteSilencesPlayButStopStillStops) {
  manager->Play("Conveyor belt");
  manager->isSoundMute = true;
  manager->Play("Click");
  EXPECT_FALSE(source("Click")->isPlaying());
  EXPECT_TRUE(source("Conveyor belt")->isPlaying());
  manager->Stop("Conveyor belt");
  EXPECT_FALSE(source("Conveyor belt")->isPlaying());
  LogCapture log;
  manager->Play("Nope");  // a missing name is still reported while muted
  EXPECT_TRUE(log.contains("Sound Nope not found"));
}

TEST_F(AudioManagerScene, KillAllSoundsAndBgController) {
  manager->Play("Conveyor belt");
  manager->Play("iceMachine");
  manager->KillAllSounds();
  EXPECT_FALSE(source("Conveyor belt")->isPlaying());
  EXPECT_FALSE(source("iceMachine")->isPlaying());
  // KillAllSounds spares the music, which has its own switch in BgController.
  EXPECT_TRUE(source("Music")->isPlaying());
  manager->BgController(false);
  EXPECT_FALSE(source("Music")->isPlaying());
  manager->BgController(true);
  EXPECT_TRUE(source("Music")->isPlaying());
}

TEST_F(AudioManagerScene, ListenerVolumeZeroLeavesOnlyTheMusic) {
  AudioListener::setVolume(0);
  // The music is switched off first because it ignores the listener volume and would drown the
  // measurement of the other sources.
  manager->BgController(false);
  manager->Play("Conveyor belt");
  manager->PlayVoice(1);
  manager->PlaySelection(3);
  EXPECT_LT(loudness(0.3f), 1e-4f);  // effects, voice and section name all silent
  manager->BgController(true);
  EXPECT_GT(loudness(0.3f), 0.1f);  // the music is heard
  AudioListener::setVolume(1);
  // With the music off again, the loudness below can come only from sources that obey the listener
  // volume.
  manager->BgController(false);
  manager->Play("Conveyor belt");
  EXPECT_GT(loudness(0.2f), 0.1f);
}

// Voice lines and section names each have one source of their own. A new request replaces the clip
// and starts from 0, but leaves the other source alone.
TEST_F(AudioManagerScene, VoiceLinesAndSectionNamesCutOffTheOneInProgress) {
  AudioSource* voice = manager->childVoiceSource.get();
  manager->PlayVoice(1);
  audiotest::Steps(engine, 0.2f);
  manager->PlayVoice(2);
  EXPECT_EQ(voice->clip, manager->childVoiceClip[2]);
  EXPECT_LT(voice->time(), 0.01f);
  manager->PlaySelection(4);
  EXPECT_EQ(manager->selectionVoiceSource->clip, manager->selectionVoiceClip[4]);
  EXPECT_TRUE(voice->isPlaying());  // a section name does not cut a voice line
  // Two requests in a row sound like one line: overlapping copies in phase would be twice as loud.
  manager->selectionVoiceSource->stop();
  // Music and section name are stopped so that the voice is the only thing measured; anything else
  // playing would pull the ratio towards 1 and hide an overlap.
  manager->BgController(false);
  manager->PlayVoice(1);
  float single = loudness(0.15f);
  manager->PlayVoice(1);
  manager->PlayVoice(1);
  float twice = loudness(0.15f);
  // Checked so that the ratio below is not taken between two near-silent captures. Two copies in
  // phase would give about 2 instead of 1.
  EXPECT_GT(single, 0.1f);
  EXPECT_NEAR(twice / single, 1.0f, 0.05f);

  LogCapture log;
  // Valid lines run from 0 to the count minus 1, so the count itself is the first index out of
  // range.
  const int past = audiomanagertest::ChildVoiceLines();
  manager->PlayVoice(past);
  manager->PlaySelection(-1);
  EXPECT_TRUE(log.contains("AudioManager: no voice line " + std::to_string(past)));
  EXPECT_TRUE(log.contains("AudioManager: no section name -1"));
}

// The sets are compared for equality, so a line outside 9 to 17 fails the test just as a missing
// one does. The seed makes the draws repeatable, and 400 draws over nine lines leave practically
// no chance of missing one.
TEST_F(AudioManagerScene, CheersComeFromVoiceLinesNineToSeventeen) {
  Random::Seed(5);
  std::set<std::string> heard;
  for (int i = 0; i < 400; ++i) {
    manager->PlayCheerSound();
    // The clip stays on the source after the call, so no step is needed to see which line was
    // chosen.
    heard.insert(manager->childVoiceSource->clip->name());
  }
  std::set<std::string> want;
  for (int i = 9; i <= 17; ++i) want.insert("child_" + std::to_string(i));
  EXPECT_EQ(heard, want);
}

TEST_F(AudioManagerScene, VibrateHonoursCanVibrate) {
  LogCapture log;
  manager->canVibrate = false;
  manager->Vibrate();
  EXPECT_FALSE(log.contains("Vibrate"));
  manager->canVibrate = true;
  manager->Vibrate();
  // Exactly 1 shows that the refused call before it logged nothing and the allowed one logged
  // once.
  EXPECT_EQ(log.count("Vibrate"), 1);
}

TEST_F(AudioManagerScene, ALaterCopyDestroysItselfAndTheFirstPlaysOn) {
  manager->Play("Conveyor belt");  // a loop started in one scene plays on across the load
  ASSERT_TRUE(load("Second"));
  // Gives the second copy time to be gone before managers are counted.
  audiotest::Steps(engine, 0.1f);
  EXPECT_EQ(AudioManager::instance.get(), manager);
  int managers = 0;
  // Both the kept scene and the active one are searched, since a surplus copy could be left in
  // either. Only root objects are looked at, and each one with a manager adds 1.
  for (auto& r : engine.scenes().kept().roots()) managers += r->getComponent<AudioManager>() != nullptr;
  for (auto& r : engine.scenes().active()->roots()) managers += r->getComponent<AudioManager>() != nullptr;
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(engine.scenes().find("Shelf"));  // the rest of the new scene is untouched
  EXPECT_TRUE(source("Conveyor belt")->isPlaying());
  EXPECT_TRUE(source("Music")->isPlaying());
  // The copy must not have added players to the surviving object. The equality also means the
  // voice sources are not on that object, so adding one there would break this check.
  EXPECT_EQ(manager->sounds[0].source->gameObject().getComponents<AudioSource>().size(),
            manager->sounds.size());
}
