// The window host's sound device, on SDL's disk driver: what the audio callback
// pulls from the tone timeline lands in a file of raw float samples.
#include "platform/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "sound/music_fixture.hpp"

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
        SdlAudio audio;
        audio.open({60, false, SpeakerSound::Raw});
        // The tone clock started a moment ago, so the stream's lag falls inside the tone.
        audio.play(&mm.machine.tones,
                   std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.play(nullptr, {});
    }
    const std::vector<float> s = readFloats(path);
    std::filesystem::remove(path);
    ASSERT_GT(s.size(), 4800u) << "the disk driver wrote too little";
    // Everything the device wrote lies inside the tone.
    std::size_t loud = 0;
    int crossings = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        loud += std::abs(s[i]) > 0.1f ? 1 : 0;
        crossings += (s[i] < 0) != (s[i + 1] < 0) ? 1 : 0;
    }
    EXPECT_GT(loud, s.size() * 9 / 10);
    const double hz = crossings / 2.0 / (static_cast<double>(s.size()) / 48000.0);
    EXPECT_NEAR(hz, 1760, 30);
}

}  // namespace
}  // namespace vq
