// The window host's speaker keeper with SDL's sound device, on SDL's disk
// driver: what the audio callback pulls from the tone timeline lands in a file
// of raw float samples.
#include "platform/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/music_fixture.hpp"
#include "sound/tone_queue.hpp"

namespace vq {
namespace {

std::vector<float> readFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    return samples;
}

TEST(SdlAudio, TheCallbackPlaysTheTimelineAtItsPitch) {
    const std::string path = (std::filesystem::current_path() / "vq_sdl_audio.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);

    testing::MusicMachine mm;
    mm.play("MBMLO4L1A");  // 1760 Hz for two seconds of the tone clock
    {
        SpeakerKeeper audio(sdlSpeaker());
        audio.open({60, false, SpeakerSound::Raw});
        // The tone clock started a moment ago, so the stream's lag falls inside the tone.
        audio.play(&mm.machine.tones,
                   std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.play(nullptr, {});
    }
    const std::vector<float> s = readFloats(path);
    std::filesystem::remove(path);
    // SDL writes silence of its own while the device is paused, before play and
    // after it; a busy machine makes more of it. What lies between is ours.
    const auto ours = [](float v) { return v != 0.0f; };
    const auto first = std::find_if(s.begin(), s.end(), ours);
    const auto last = std::find_if(s.rbegin(), s.rend(), ours).base();
    ASSERT_GT(last - first, 4800) << "the disk driver wrote too little of the tone";
    // Everything the callback wrote lies inside the tone.
    std::size_t loud = 0;
    int crossings = 0;
    for (auto i = first; i + 1 < last; ++i) {
        loud += std::abs(*i) > 0.1f ? 1 : 0;
        crossings += (*i < 0) != (*(i + 1) < 0) ? 1 : 0;
    }
    const auto length = static_cast<std::size_t>(last - first);
    EXPECT_GT(loud, length * 9 / 10);
    const double hz = crossings / 2.0 / (static_cast<double>(length) / 48000.0);
    EXPECT_NEAR(hz, 1760, 30);
}

TEST(SdlAudio, WithoutADeviceTheGamePlaysOnSilentlyAfterOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string driverBefore = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
    ToneQueue tones;
    ::testing::internal::CaptureStderr();
    {
        SpeakerKeeper audio(sdlSpeaker());
        audio.open({60, false, SpeakerSound::Soft});
        audio.play(&tones, std::chrono::steady_clock::now());
        tones.append({ToneKind::Tone, 440, 100}, 0);
        audio.keepUp(0.01);
        audio.play(nullptr, {});
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (before)
        ::setenv("SDL_AUDIODRIVER", driverBefore.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(said.rfind("vardenquest: no sound device, playing silently", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Silent, the device pauses; a tone queued then wakes it at the host's next look
// and is heard whole, its first edge included.
TEST(SdlAudio, PausesWhileSilentAndWakesForAToneHeardWhole) {
    const std::string path = (std::filesystem::current_path() / "vq_sdl_audio_pause.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);

    ToneQueue tones;
    const auto start = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const auto clock = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    constexpr uint16_t kQuarterSecond = 146;
    {
        SpeakerKeeper audio(sdlSpeaker());
        audio.open({60, false, SpeakerSound::Raw});
        audio.play(&tones, start);
        audio.keepUp(clock());
        EXPECT_TRUE(audio.paused()) << "nothing has been queued";
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        tones.append({ToneKind::Tone, 1000, kQuarterSecond}, clock() * kToneTicksPerSecond);
        audio.keepUp(clock());
        EXPECT_FALSE(audio.paused());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.keepUp(clock());
        EXPECT_FALSE(audio.paused()) << "paused before the speaker rang down";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        audio.keepUp(clock());
        EXPECT_TRUE(audio.paused());
        audio.play(nullptr, {});
    }
    const std::vector<float> s = readFloats(path);
    std::filesystem::remove(path);
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) < 0.05f) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, last) << "the tone was not heard";
    const double heard = static_cast<double>(last - first + 1) / 48000.0;
    EXPECT_NEAR(heard, kQuarterSecond * kToneTickSeconds, 0.001);
}

}  // namespace
}  // namespace vq
