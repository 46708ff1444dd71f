/*
 * Works out the digests a demo's checkpoints hold: 64-bit hashes of the screen and the printed
 * text, and a 32-bit one of the settings and the run's numbers. CheckpointTaker ties them
 * together: the trail grows at each keysCame, and take hashes it with the screen digest into one
 * value, leaving the state digest beside it. The results depend on the order and width of the
 * fields and on every constant, so a change to one of these makes checkpoints already written stop
 * matching.
 */
#include "platform/demo/checkpoint_digest.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace vq {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the digests read their words as little-endian");

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// Copies instead of casting the pointer, because the bytes may start at an address not aligned for
// a 64-bit read.
uint64_t word64(const uint8_t* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

uint32_t word32(const uint8_t* at) {
    uint32_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

uint64_t round64(uint64_t lane, uint64_t input) {
    return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

uint64_t merge(uint64_t hash, uint64_t lane) {
    return (hash ^ round64(0, lane)) * kPrime1 + kPrime4;
}

// Little-endian bytes of the numbers, in a fixed order.
class Bytes {
public:
    // The argument's type sets how many bytes go in: 8 for a double, 4 for a float. Nothing checks
    // the room left, so one digest's numbers must stay within 64 bytes.
    template <typename Number>
    void add(Number n) {
        std::memcpy(bytes_.data() + size_, &n, sizeof n);
        size_ += sizeof n;
    }
    uint64_t digest() const { return xxh64(bytes_.data(), size_, 0); }

private:
    std::array<uint8_t, 64> bytes_{};
    size_t size_ = 0;
};

}  // namespace

uint64_t xxh64(const uint8_t* p, size_t count, uint64_t seed) {
    const uint8_t* const end = p + count;
    uint64_t hash;
    if (count >= 32) {
        // Four lanes side by side, a stripe of 32 bytes at a time.
        uint64_t v1 = seed + kPrime1 + kPrime2, v2 = seed + kPrime2, v3 = seed, v4 = seed - kPrime1;
        for (; end - p >= 32; p += 32) {
            v1 = round64(v1, word64(p));
            v2 = round64(v2, word64(p + 8));
            v3 = round64(v3, word64(p + 16));
            v4 = round64(v4, word64(p + 24));
        }
        hash = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        hash = merge(merge(merge(merge(hash, v1), v2), v3), v4);
    } else {
        hash = seed + kPrime5;
    }
    hash += count;
    // The tail goes by eights, then at most one four, then up to three single bytes. Of 39 bytes,
    // one stripe takes 32, and the 7 left go as one four and three singles.
    for (; end - p >= 8; p += 8)
        hash = std::rotl(hash ^ round64(0, word64(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        hash = std::rotl(hash ^ (word32(p) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) hash = std::rotl(hash ^ (*p * kPrime5), 11) * kPrime1;
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}

uint64_t screenDigestOf(const DisplayState& d) {
    static_assert(sizeof(TextCell) == 2 && sizeof(PaletteEntry) == 3);
    // What the screen is drawn from, as the shown image is: its size and
    // palette first, then its pixels or its cells.
    std::array<uint8_t, 8 + sizeof(Palette)> frame{};
    // Byte 0 is the mode, 1 to 6 hold width, height and columns, low byte first, byte 7 stays 0
    // and the palette starts at 8. A width of 320 is stored as 0x40, 0x01.
    frame[0] = d.isGraphics() ? 1 : 0;
    const auto put16 = [&](size_t at, int value) {
        frame[at] = static_cast<uint8_t>(value & 0xff);
        frame[at + 1] = static_cast<uint8_t>((value >> 8) & 0xff);
    };
    put16(1, d.isGraphics() ? d.width() : 0);
    put16(3, d.isGraphics() ? d.height() : 0);
    put16(5, d.columns());
    std::memcpy(frame.data() + 8, d.palette.data(), sizeof(Palette));
    // Seeding the second hash with this one makes the same pixels under another palette give
    // another digest.
    const uint64_t seed = xxh64(frame.data(), frame.size(), 0);
    if (d.isGraphics())
        return xxh64(d.pixels.data(), static_cast<size_t>(d.width()) * d.height(), seed);
    return xxh64(reinterpret_cast<const uint8_t*>(d.cells.data()),
                 sizeof(TextCell) * static_cast<size_t>(d.columns()) * kTextRows, seed);
}

uint32_t stateDigestOf(const DemoSettings& s, const RunNumbers& n) {
    Bytes bytes;
    bytes.add(s.paceMicroseconds);
    bytes.add(s.stepBudget);
    bytes.add(static_cast<uint8_t>(s.startLevel));
    // Three cases need three values: 0 when the question is asked, 1 for on, 2 for off.
    bytes.add(static_cast<uint8_t>(!s.soundOn ? 0 : *s.soundOn ? 1 : 2));
    bytes.add(static_cast<uint8_t>(s.creditsSkipped ? 1 : 0));
    bytes.add(n.lives);
    bytes.add(n.level);
    bytes.add(n.stepBudget);
    bytes.add(n.soundOn);
    bytes.add(n.randomState);
    return static_cast<uint32_t>(bytes.digest());
}

// The old trail is the seed, so the order of the texts counts as well as their content.
uint64_t textTrailOf(const DisplayState& d, uint64_t trail) {
    return xxh64(d.printedCharacters.data(), d.printedCharacters.size(), trail);
}

Checkpoint CheckpointTaker::take(const DisplayState& display, const DemoSettings& settings,
                                 const RunNumbers& numbers) {
    // The cached digest holds only while each visible change also changes display.version. The
    // address is compared too, since another display may carry the same version number; the null
    // start forces the first digest.
    if (display_ != &display || version_ != display.version) {
        display_ = &display;
        version_ = display.version;
        screen_ = screenDigestOf(display);
    }
    Bytes both;
    both.add(trail_);
    both.add(screen_);
    return Checkpoint{both.digest(), stateDigestOf(settings, numbers)};
}

}  // namespace vq
