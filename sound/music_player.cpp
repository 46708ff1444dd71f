/*
 * Turns a music command string into tones, rests and gaps on the tone queue, acting on each
 * command as it is read. The interpreter's loop takes a letter, the command reads its own
 * arguments, and note lengths go from units to ticks before they are queued. Tempo, octave, length
 * and articulation live in the caller's MusicState and so outlast the string. A full queue or
 * foreground mode makes the call wait on the host's clock. A bad command fails midway, with
 * earlier settings and notes already in effect.
 */
#include "sound/music_player.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "base/fatal_error.hpp"
#include "base/printable_text.hpp"
#include "sound/pitch_table.hpp"

namespace vq {

namespace {

// Caps a number at 99999; a sixth digit stays unread.
constexpr int kMaxDigits = 5;

// Semitones of the letters A to G counted from C.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// A line break is not a blank here: it is taken as a command and fails.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Good for one run: at_ and queuedAny_ start fresh with the object, while host, settings and queue
// are borrowed from the caller.
class MusicInterpreter {
public:
    MusicInterpreter(Host& host, MusicState& music, ToneQueue& tones, std::string_view text)
        : host_(host), music_(music), tones_(tones), text_(text) {}

    // A command leaves at_ on the first character it does not use, and the next turn starts there.
    void run() {
        for (;;) {
            skipBlanks();
            if (at_ >= text_.size()) break;
            command(upper(text_[at_++]));
        }
        // A string that queued nothing has nothing to wait for, whatever still plays.
        if (music_.foreground && queuedAny_) waitForForeground();
        // The 1e-6 lifts a reading such as 299.9999999 to tick 300, where floor alone would give
        // 299.
        tones_.recordReturn(static_cast<int64_t>(std::floor(toneTicksNow(host_) + 1e-6)));
    }

private:
    [[noreturn]] void fail() const {
        // A string of any length gives a short message, cut as quoted input is.
        illegalFunctionCall("playMusic: character " + std::to_string(at_) + " of \"" +
                            quotedInput(text_) + "\"");
    }

    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    }

    // Moves at_ past the blanks for good, so "C # 4 ." reads like "C#4.". The '\0' at the end
    // matches no digit, dot or accidental, so those tests need no end check.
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

    // Ranges are checked before a setting is stored, so a refused value leaves the old one in
    // place.
    void command(char c) {
        if (c >= 'A' && c <= 'G') return note(c);
        switch (c) {
            case 'N': {
                const int n = requireNumber();
                if (n > 84) fail();
                const int dots = countDots();
                // At tempo 120 and length 8, N0 rests 100 units, or 150 ticks.
                if (n == 0) return rest(music_.defaultLength, dots);
                // Counts from 1, the C of octave 0, whatever the current octave: 34 gives octave
                // 2, semitone 9, the A at 440 Hz, and 84 the B of octave 6.
                return sound(noteFrequency((n - 1) / 12, (n - 1) % 12), music_.defaultLength, dots);
            }
            case 'O': {
                const int n = requireNumber();
                if (n > 6) fail();
                music_.octave = n;
                return;
            }
            case '<':
                // Stays at 0 instead of failing, as '>' stays at 6.
                if (music_.octave > 0) --music_.octave;
                return;
            case '>':
                if (music_.octave < 6) ++music_.octave;
                return;
            case 'L': {
                const int n = requireNumber();
                // A 0 stored here would make units() divide by zero.
                if (n < 1 || n > 64) fail();
                music_.defaultLength = n;
                return;
            }
            case 'T': {
                const int n = requireNumber();
                if (n < 32 || n > 255) fail();
                music_.tempo = n;
                return;
            }
            case 'P': {
                const int n = requireNumber();
                if (n > 64) fail();
                const int dots = countDots();
                // P0 adds no rest, but its dots have been read, so they are not taken for
                // commands.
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
                music_.foreground = true;
                return;
            case 'B':
                music_.foreground = false;
                return;
            case 'N':
                music_.articulation = Articulation::Normal;
                return;
            case 'L':
                music_.articulation = Articulation::Legato;
                return;
            case 'S':
                music_.articulation = Articulation::Staccato;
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
            // C flat would be semitone -1 and B sharp 12, both outside the pitch table; E sharp
            // and F flat are refused although their semitones exist.
            if (letter == 'C' || letter == 'F') fail();
            ++at_;
            --semitone;
        }
        int length = 0;
        if (readNumber(length) && length > 64) fail();
        // A missing number and an explicit 0 both mean the default length.
        if (length == 0) length = music_.defaultLength;
        const int dots = countDots();
        sound(noteFrequency(music_.octave, semitone), length, dots);
    }

    // Whole units of 1.5 ticks, dots adding halves of halves.
    int32_t units(int length, int dots) {
        // Tempo 120 and length 4 give 200 units; one dot makes 300, two make 350.
        int32_t d = 96000 / (music_.tempo * length);
        int32_t added = d;
        for (int i = 0; i < dots; ++i) {
            added /= 2;
            d += added;
            if (d > 65535) fail();
        }
        return d;
    }

    static uint16_t ticksOf(int32_t u) {
        // Half of an odd count rounds down: 175 units become 262 ticks.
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
        switch (music_.articulation) {
            case Articulation::Legato:
                break;
            case Articulation::Normal:
                // 200 units split into 175 of tone and 25 of gap; 5 units split into 4 and 0, and
                // then no gap is queued.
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

    // Rests set queuedAny_ too, so a string of rests alone still goes through the foreground wait.
    void queue(const ToneEntry& entry) {
        // A full queue holds the interpreter until the generator takes the next entry.
        while (tones_.waiting(toneTicksNow(host_)) >= ToneQueue::kCapacity)
            waitForTick(tones_.nextStartTick(toneTicksNow(host_)));
        tones_.append(entry, toneTicksNow(host_));
        queuedAny_ = true;
    }

    void waitForForeground() { waitForTick(tones_.foregroundReturnTick(toneTicksNow(host_))); }

    void waitForTick(int64_t tick) {
        const double until = static_cast<double>(tick) * kToneTickSeconds;
        // Runs once even when the tick has already passed.
        host_.pump();
        while (toneTicksNow(host_) + 1e-6 < static_cast<double>(tick)) host_.waitUntil(until);
    }

    Host& host_;
    MusicState& music_;
    ToneQueue& tones_;
    std::string_view text_;
    size_t at_ = 0;
    bool queuedAny_ = false;
};

}  // namespace

// Reads the clock anew at each call, so a waiting loop has to call it again rather than keep the
// value.
double toneTicksNow(Host& host) {
    return host.seconds() * kToneTicksPerSecond;
}

void playMusic(Host& host, MusicState& music, ToneQueue& tones, std::string_view text) {
    MusicInterpreter(host, music, tones, text).run();
}

// Waits only while the queue is full, then returns without waiting for the tone to sound.
void beep(Host& host, ToneQueue& tones) {
    // A quarter of a second at 800 Hz, like the bell of the PC's own firmware.
    constexpr ToneEntry kBeep{ToneKind::Tone, 800, 146};
    while (tones.waiting(toneTicksNow(host)) >= ToneQueue::kCapacity) {
        const int64_t tick = tones.nextStartTick(toneTicksNow(host));
        host.waitUntil(static_cast<double>(tick) * kToneTickSeconds);
    }
    tones.append(kBeep, toneTicksNow(host));
}

}  // namespace vq
