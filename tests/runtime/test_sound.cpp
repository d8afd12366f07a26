#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/Log.h"
#include "runtime/Sound.h"

namespace {

// The same sequence of calls, whatever the backend: the history is the record of it.
void playTheShellsRoutine(rt::SoundSystem& s) {
    s.stopAll();
    auto music = s.play("BgSound", 0, 1000);
    EXPECT_TRUE(music->playing());
    auto meow = s.play("Meow4");
    s.play("NoSuchSound");  // a soft beep, recorded all the same
    music->stop();
    EXPECT_FALSE(music->playing());
    s.setMuted(true);
    EXPECT_TRUE(s.muted());
    s.setMuted(false);
    s.stopAll();
    EXPECT_FALSE(meow->playing());
    music->stop();  // stopping twice is harmless
    EXPECT_EQ(s.history(), (std::vector<std::string>{"stopAll", "play BgSound", "play Meow4", "play NoSuchSound",
                                                     "stop BgSound", "mute", "unmute", "stopAll", "stop BgSound"}));
    for (const char* name : {"Meow1", "Meow2", "Meow3", "Meow4", "Meow5", "Meow6", "BgSound"})
        EXPECT_TRUE(s.has(name)) << name;
    EXPECT_FALSE(s.has("NoSuchSound"));
}

TEST(Sound, TheRecorderKeepsTheHistory) {
    auto s = rt::SoundSystem::makeRecorder();
    playTheShellsRoutine(*s);
    s->clearHistory();
    EXPECT_TRUE(s->history().empty());
}

TEST(Sound, TheMixerPlaysOnAnAudioDeviceAndRecordsTheSame) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::Log::get().clear();
    auto s = rt::SoundSystem::makeMixer();
    EXPECT_FALSE(rt::Log::get().contains("cannot be opened"));
    playTheShellsRoutine(*s);
    auto late = s->play("Meow2", 200);  // from a point inside the sound
    EXPECT_TRUE(late->playing());
    auto past = s->play("Meow2", 60000);  // past its end: nothing to play
    EXPECT_FALSE(past->playing());
    s.reset();
    EXPECT_FALSE(late->playing());  // a channel outliving its system is silent and safe
    late->stop();
}

TEST(Sound, WithoutAnAudioDeviceTheMixerFallsBackToTheRecorder) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::Log::get().clear();
    auto s = rt::SoundSystem::makeMixer();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(s);
    EXPECT_TRUE(rt::Log::get().contains("sounds are recorded only"));
    playTheShellsRoutine(*s);
}

}  // namespace

namespace {

// The device opens on another thread: what is asked for meanwhile plays once it is open,
// what was stopped meanwhile does not, and a device that cannot open leaves a recorder.
TEST(Sound, AMixerOpenedInTheBackgroundStartsWhatWasAskedMeanwhile) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::Log::get().clear();
    auto s = rt::SoundSystem::makeMixerInBackground();
    auto music = s->play("BgSound", 0, -1);
    auto meow = s->play("Meow1");
    meow->stop();
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(meow->playing());
    rt::SoundSystem::waitForDevice(*s);
    EXPECT_FALSE(rt::Log::get().contains("cannot be opened"));
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(meow->playing());
    music->stop();
    EXPECT_FALSE(music->playing());
    s->clearHistory();
    playTheShellsRoutine(*s);
    s.reset();  // the device closes

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::Log::get().clear();
    auto none = rt::SoundSystem::makeMixerInBackground();
    auto lost = none->play("BgSound", 0, -1);
    rt::SoundSystem::waitForDevice(*none);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(rt::Log::get().contains("sounds are recorded only"));
    EXPECT_TRUE(lost->playing());  // recorded, as the recorder keeps it until stopped
    lost->stop();
    EXPECT_FALSE(lost->playing());
    none->clearHistory();
    playTheShellsRoutine(*none);
}

}  // namespace
