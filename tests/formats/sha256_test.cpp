/*
 * Checks Sha256 by comparing its hex digest with known answers, feeding each text both whole and
 * in pieces and under both settings of the constructor's flag, so that four runs per text must
 * agree.
 */
#include "formats/sha256.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// A piece of zero would never advance the loop, so it must be at least 1. substr shortens the last
// piece: 64 bytes in sevens are nine full pieces and one of 1.
std::string digestOf(const std::string& text, size_t piece, bool processorInstructions) {
    Sha256 hash(processorInstructions);
    for (size_t at = 0; at < text.size(); at += piece) {
        const std::string part = text.substr(at, piece);
        hash.add(reinterpret_cast<const uint8_t*>(part.data()), part.size());
    }
    return hash.hex();
}

// The published vectors, and lengths either side of where the padding needs a
// second block, fed whole and in odd pieces, with and without the processor's
// SHA instructions.
TEST(Sha256, GivesThePublishedDigests) {
    // 55 bytes, the 0x80 byte and the 8-byte length fill one 64-byte block exactly; the 56-byte
    // text needs a second.
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        for (const bool instructions : {true, false}) {
            // One more than the size gives a single piece, and stays above zero for the empty
            // text, which adds nothing.
            EXPECT_EQ(digestOf(c.text, c.text.size() + 1, instructions), c.digest)
                << c.text.size() << " bytes, instructions " << instructions;
            // 64 is no multiple of 7, so in the longest text pieces straddle block ends.
            EXPECT_EQ(digestOf(c.text, 7, instructions), c.digest)
                << c.text.size() << " bytes in pieces of 7, instructions " << instructions;
        }
    }
}

}  // namespace
}  // namespace vq
