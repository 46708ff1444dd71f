#include "sound/music_player.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/fatal_error.hpp"
#include "sound/pitch_table.hpp"

namespace vq {

namespace {

constexpr int kMaxDigits = 5;

// Semitones of the letters A to G counted from C.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

class MusicInterpreter {
public:
    MusicInterpreter(Machine& machine, std::string_view text) : m_(machine), text_(text) {}

    void run() {
        for (;;) {
            skipBlanks();
            if (at_ >= text_.size()) break;
            command(upper(text_[at_++]));
        }
        // A string that queued nothing has nothing to wait for, whatever still plays.
        if (m_.music.foreground && queuedAny_) waitForForeground();
        m_.tones.recordReturn(static_cast<int64_t>(std::floor(toneTicksNow(m_) + 1e-6)));
    }

private:
    [[noreturn]] void fail() const {
        illegalFunctionCall("playMusic: character " + std::to_string(at_) + " of \"" +
                            std::string(text_) + "\"");
    }

    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    }

    char peek() {
        skipBlanks();
        return at_ < text_.size() ? upper(text_[at_]) : '\0';
    }

    // Up to five digits, blanks allowed among them, and an optional ";" after.
    bool readNumber(int& value) {
        int digits = 0;
        value = 0;
        while (digits < kMaxDigits && isDigit(peek())) {
            value = value * 10 + (text_[at_++] - '0');
            ++digits;
        }
        if (digits == 0) return false;
        if (peek() == ';') ++at_;
        return true;
    }

    int requireNumber() {
        int value = 0;
        if (!readNumber(value)) fail();
        return value;
    }

    int countDots() {
        int dots = 0;
        while (peek() == '.') {
            ++at_;
            ++dots;
        }
        return dots;
    }

    void command(char c) {
        if (c >= 'A' && c <= 'G') return note(c);
        switch (c) {
            case 'N': {
                const int n = requireNumber();
                if (n > 84) fail();
                const int dots = countDots();
                if (n == 0) return rest(m_.music.defaultLength, dots);
                return sound(noteFrequency((n - 1) / 12, (n - 1) % 12), m_.music.defaultLength,
                             dots);
            }
            case 'O': {
                const int n = requireNumber();
                if (n > 6) fail();
                m_.music.octave = n;
                return;
            }
            case '<':
                if (m_.music.octave > 0) --m_.music.octave;
                return;
            case '>':
                if (m_.music.octave < 6) ++m_.music.octave;
                return;
            case 'L': {
                const int n = requireNumber();
                if (n < 1 || n > 64) fail();
                m_.music.defaultLength = n;
                return;
            }
            case 'T': {
                const int n = requireNumber();
                if (n < 32 || n > 255) fail();
                m_.music.tempo = n;
                return;
            }
            case 'P': {
                const int n = requireNumber();
                if (n > 64) fail();
                const int dots = countDots();
                if (n > 0) rest(n, dots);
                return;
            }
            case 'M':
                return mode();
            default:
                fail();
        }
    }

    void mode() {
        const char c = peek();
        if (at_ < text_.size()) ++at_;
        switch (c) {
            case 'F':
                m_.music.foreground = true;
                return;
            case 'B':
                m_.music.foreground = false;
                return;
            case 'N':
                m_.music.articulation = Articulation::Normal;
                return;
            case 'L':
                m_.music.articulation = Articulation::Legato;
                return;
            case 'S':
                m_.music.articulation = Articulation::Staccato;
                return;
            default:
                fail();
        }
    }

    void note(char letter) {
        const int natural = kLetterSemitone[letter - 'A'];
        int semitone = natural;
        const char accidental = peek();
        if (accidental == '#' || accidental == '+') {
            // B and E have no sharp of their own.
            if (letter == 'B' || letter == 'E') fail();
            ++at_;
            ++semitone;
        } else if (accidental == '-') {
            if (letter == 'C' || letter == 'F') fail();
            ++at_;
            --semitone;
        }
        int length = 0;
        if (readNumber(length) && length > 64) fail();
        if (length == 0) length = m_.music.defaultLength;
        const int dots = countDots();
        sound(noteFrequency(m_.music.octave, semitone), length, dots);
    }

    // Whole units of 1.5 ticks, dots adding halves of halves.
    int32_t units(int length, int dots) {
        int32_t d = 96000 / (m_.music.tempo * length);
        int32_t added = d;
        for (int i = 0; i < dots; ++i) {
            added /= 2;
            d += added;
            if (d > 65535) fail();
        }
        return d;
    }

    static uint16_t ticksOf(int32_t u) {
        const int32_t ticks = u + u / 2;
        return static_cast<uint16_t>(ticks > 65535 ? 65535 : ticks);
    }

    void rest(int length, int dots) {
        const int32_t d = units(length, dots);
        if (d == 0) return;
        queue({ToneKind::Rest, 0, ticksOf(d)});
    }

    void sound(int hz, int length, int dots) {
        const int32_t d = units(length, dots);
        if (d == 0) return;
        int32_t tone = d;
        int32_t gap = 0;
        switch (m_.music.articulation) {
            case Articulation::Legato:
                break;
            case Articulation::Normal:
                tone = 7 * d / 8, gap = d / 8;
                break;
            case Articulation::Staccato:
                tone = 3 * d / 4, gap = d / 4;
                break;
        }
        if (tone == 0) tone = 1;
        queue({ToneKind::Tone, hz, ticksOf(tone)});
        if (gap > 0) queue({ToneKind::Gap, 0, ticksOf(gap)});
    }

    void queue(const ToneEntry& entry) {
        // A full queue holds the interpreter until the generator takes the next entry.
        while (m_.tones.waiting(toneTicksNow(m_)) >= ToneQueue::kCapacity)
            waitForTick(m_.tones.nextStartTick(toneTicksNow(m_)));
        m_.tones.append(entry, toneTicksNow(m_));
        queuedAny_ = true;
    }

    void waitForForeground() { waitForTick(m_.tones.foregroundReturnTick(toneTicksNow(m_))); }

    void waitForTick(int64_t tick) {
        const double until = static_cast<double>(tick) * kToneTickSeconds;
        m_.host.pump();
        while (toneTicksNow(m_) + 1e-6 < static_cast<double>(tick)) m_.host.waitUntil(until);
    }

    Machine& m_;
    std::string_view text_;
    size_t at_ = 0;
    bool queuedAny_ = false;
};

}  // namespace

double toneTicksNow(Machine& m) {
    return m.host.seconds() * kToneTicksPerSecond;
}

void playMusic(Machine& machine, std::string_view text) {
    MusicInterpreter(machine, text).run();
}

void beep(Machine& machine) {
    // A quarter of a second at 800 Hz, like the bell of the PC's own firmware.
    constexpr ToneEntry kBeep{ToneKind::Tone, 800, 146};
    while (machine.tones.waiting(toneTicksNow(machine)) >= ToneQueue::kCapacity) {
        const int64_t tick = machine.tones.nextStartTick(toneTicksNow(machine));
        machine.host.waitUntil(static_cast<double>(tick) * kToneTickSeconds);
    }
    machine.tones.append(kBeep, toneTicksNow(machine));
}

}  // namespace vq
