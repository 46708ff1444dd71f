/*
 * Computes SHA-256 over input that arrives in pieces of whatever size. Input is cut into 64-byte
 * blocks, with a partial one kept until later bytes fill it, and each whole block is mixed into
 * eight state words. The mixing runs either in plain C++ or with the x86 SHA instructions, chosen
 * at run time, and both give the same state. Asking for the digest pads the input through the same
 * path, which changes the state, so it can be done once only.
 */
#include "formats/sha256.hpp"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
// Where this is not defined, #if reads it as 0 and only the portable path is built.
#define VQ_SHA_EXTENSIONS 1
#endif

namespace vq {

namespace {

constexpr std::array<uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit value.
constexpr uint32_t rotateRight(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Mixes one 64-byte block into the state. The words are read high byte first whatever the
// machine's own order, so bytes 01 02 03 04 become 0x01020304.
void compressPortable(std::array<uint32_t, 8>& state, const uint8_t* block) {
    std::array<uint32_t, 64> w{};
    for (size_t i = 0; i < 16; ++i)
        w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
               (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
    // Each further word draws on those 2, 7, 15 and 16 places back, so they must be made in rising
    // order; the sums wrap at 32 bits by design.
    for (size_t i = 16; i < 64; ++i) {
        const uint32_t s0 =
            rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 =
            rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        const uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + majority;
        // The shift runs from h down to a so that each variable is copied before it is
        // overwritten; e and a take the new values.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it began with, which chains each block to the ones
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if VQ_SHA_EXTENSIONS
// The same with the processor's SHA instructions, four rounds at a time: a last
// screen of 900 KB is hashed in a fraction of a millisecond instead of several.
__attribute__((target("sha,ssse3,sse4.1"))) void compressWithShaExtensions(
    std::array<uint32_t, 8>& state, const uint8_t* data, size_t blocks) {
    // Reverses the bytes inside each 32-bit lane, as x86 loads words low byte first and the hash
    // wants them high byte first.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // The SHA instructions want the state as ABEF and CDGH, not ABCD and EFGH. The names here give
    // the lanes from highest to lowest.
    __m128i cdab =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
    __m128i efgh =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];
        // Each g does rounds 4g to 4g+3. w is a ring of the last four vectors: at g = 4, words 16
        // to 19 are made from words 0 to 15 and then overwrite words 0 to 3, which are no longer
        // needed.
        for (int g = 0; g < 16; ++g) {
            __m128i message;
            if (g < 4) {
                message = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                               data + 16 * static_cast<ptrdiff_t>(g))),
                                           byteSwap);
            } else {
                message = _mm_sha256msg1_epu32(w[(g - 4) & 3], w[(g - 3) & 3]);
                // Adds the words 7 places back, which straddle two vectors: for words 16 to 19
                // these are 9 to 12.
                message =
                    _mm_add_epi32(message, _mm_alignr_epi8(w[(g - 1) & 3], w[(g - 2) & 3], 4));
                message = _mm_sha256msg2_epu32(message, w[(g - 1) & 3]);
            }
            w[g & 3] = message;
            __m128i rounds =
                _mm_add_epi32(message, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                           &kRoundConstants[4 * static_cast<size_t>(g)])));
            // One instruction does two rounds with the low two lanes of its last operand and
            // returns the new ABEF, while the old ABEF serves as the new CDGH. So the two
            // variables swap roles here, and the second call, given the upper two lanes moved
            // down, swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, rounds);
            rounds = _mm_shuffle_epi32(rounds, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, rounds);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the packing above, so that state_ has the same layout whichever path ran.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// Asked of the processor itself: not every compiler's __builtin_cpu_supports
// knows the SHA extensions.
bool processorHasShaExtensions() {
    // Leaf 1 reports SSSE3 and SSE4.1, leaf 7 the SHA extensions. All three are needed, since the
    // compressor's byte shuffles and blends come from the first two. A leaf the processor lacks
    // counts as no support.
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
    return ssse3 && sse41 && (b & bit_SHA) != 0;
}

bool hasShaExtensions() {
    // The processor is asked once; the static's initialisation is safe across threads.
    static const bool has = processorHasShaExtensions();
    return has;
}
#endif

}  // namespace

Sha256::Sha256(bool processorInstructions)
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      processorInstructions_(processorInstructions) {}

void Sha256::compress(const uint8_t* data, size_t blocks) {
#if VQ_SHA_EXTENSIONS
    if (processorInstructions_ && hasShaExtensions()) {
        compressWithShaExtensions(state_, data, blocks);
        return;
    }
#endif
    for (; blocks > 0; --blocks, data += 64) compressPortable(state_, data);
}

// Between calls filled_ stays below 64. With 10 bytes held and 150 added, 54 complete the held
// block, one block is compressed straight from the caller's buffer and the last 32 are kept.
void Sha256::add(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    length_ += count;
    if (filled_ > 0) {
        const size_t take = std::min(count, block_.size() - filled_);
        std::memcpy(block_.data() + filled_, bytes, take);
        filled_ += take;
        bytes += take;
        count -= take;
        // Still short of a block: the bytes are already stored, and going on would reset filled_
        // and lose them.
        if (filled_ < block_.size()) return;
        compress(block_.data(), 1);
        filled_ = 0;
    }
    const size_t whole = count / block_.size();
    if (whole > 0) compress(bytes, whole);
    bytes += whole * block_.size();
    count -= whole * block_.size();
    if (count > 0) std::memcpy(block_.data(), bytes, count);
    filled_ = count;
}

std::string Sha256::hex() {
    // Taken before the padding, because add() counts padding bytes into length_ as well.
    const uint64_t bits = length_ * 8;
    const uint8_t one = 0x80;
    // The padding ends 8 bytes short of a block to leave room for the bit count. After 3 bytes
    // come 0x80, 52 zeros and the count 24, making 64; after 60 bytes there is no room, so the
    // zeros run on into a second block.
    add(&one, 1);
    const uint8_t zero = 0;
    while (filled_ != 56) add(&zero, 1);
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    add(tail, sizeof tail);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(word >> shift) & 0xf];
    return text;
}

}  // namespace vq
