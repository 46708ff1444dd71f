/*
 * Gives the word the tone log prints for each kind, or "?" for a value outside the enum.
 */
#include "sound/tone_entry.hpp"

namespace vq {

const char* toneKindName(ToneKind kind) {
    switch (kind) {
        case ToneKind::Tone:
            return "tone";
        case ToneKind::Rest:
            return "rest";
        case ToneKind::Gap:
            return "gap";
    }
    return "?";
}

}  // namespace vq
