#include "display/draw_commands.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/fatal_error.hpp"
#include "display/raster.hpp"

namespace vq {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int16_t wrap16(long value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// How much taller than wide a pixel shows on a 4:3 screen; rotated moves keep
// their length on the glass, not in pixels.
double pixelAspect(const DisplayState& d) {
    return (3.0 / d.height()) / (4.0 / d.width());
}

// The eight pen moves by their letter: a table, not a branch, picks the
// direction, since strings of short moves in every direction are most of
// what the game draws.
struct Step {
    int8_t dx = 0, dy = 0;
};
constexpr std::array<Step, 26> kSteps = [] {
    std::array<Step, 26> steps{};
    steps['U' - 'A'] = {0, -1};
    steps['D' - 'A'] = {0, 1};
    steps['L' - 'A'] = {-1, 0};
    steps['R' - 'A'] = {1, 0};
    steps['E' - 'A'] = {1, -1};
    steps['F' - 'A'] = {1, 1};
    steps['G' - 'A'] = {-1, 1};
    steps['H' - 'A'] = {-1, -1};
    return steps;
}();

// Reads a string into its steps once. A fault ends the steps with the byte it
// was found at, so the steps before it are still drawn.
class Reader {
public:
    Reader(std::string_view text, DrawingProgram& program) : text_(text), program_(program) {
        program_.steps.clear();
        program_.faultAt.reset();
    }

    void read() {
        try {
            for (skipBlanks(); !atEnd(); skipBlanks()) command();
        } catch (const Fault&) {
            program_.faultAt = position_;
        }
    }

private:
    struct Fault {};

    void add(DrawingStep::Kind kind, int a = 0, int b = 0) {
        program_.steps.push_back({kind, a, b});
    }

    void command() {
        const char c = upper(take());
        if (c >= 'A' && c <= 'Z') {
            const Step step = kSteps[static_cast<size_t>(c - 'A')];
            if (step.dx != 0 || step.dy != 0) {
                const int n = distance();
                add(DrawingStep::MoveBy, step.dx * n, step.dy * n);
                return;
            }
        }
        switch (c) {
            case 'M':
                move();
                break;
            case 'B':
                add(DrawingStep::Blank);
                break;
            case 'N':
                add(DrawingStep::Stay);
                break;
            case 'C':
                add(DrawingStep::Color, requiredNumber());
                break;
            case 'S':
                setScale(requiredNumber());
                break;
            case 'A':
                setRightAngle(requiredNumber());
                break;
            case 'T':
                setAngle();
                break;
            case 'P':
                fill();
                break;
            // This game keeps no variables for a string to run or to take a number
            // from, so X (and "=" in place of a number) can name nothing.
            default:
                fail();
        }
    }

    // --- reading ---

    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return text_[position_]; }
    char take() { return text_[position_++]; }
    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) ++position_;
    }

    [[noreturn]] void fail() const { throw Fault{}; }

    // After a command letter: a number follows unless the string ends or the
    // next thing is a letter, which is left for the next command.
    bool numberFollows() {
        skipBlanks();
        return !atEnd() && !isLetter(peek());
    }

    int distance() { return numberFollows() ? readNumber() : 1; }

    int requiredNumber() {
        if (!numberFollows()) fail();
        return readNumber();
    }

    int readNumber() {
        bool negative = false;
        for (skipBlanks(); !atEnd() && (peek() == '+' || peek() == '-'); skipBlanks())
            negative ^= take() == '-';
        uint16_t value = 0;
        int digits = 0;
        for (skipBlanks(); !atEnd() && isDigit(peek()); skipBlanks()) {
            if (digits == 5) fail();
            value = static_cast<uint16_t>(value * 10 + (take() - '0'));
            ++digits;
        }
        // Five digits fit only at the very end of a string.
        if (digits == 5 && !atEnd()) fail();
        if (!atEnd() && peek() == ';') ++position_;
        if (negative) value = static_cast<uint16_t>(0 - value);
        return static_cast<int16_t>(value);
    }

    void requireComma() {
        skipBlanks();
        if (atEnd() || peek() != ',') fail();
        ++position_;
    }

    // --- commands ---

    void move() {
        skipBlanks();
        if (atEnd()) fail();
        const bool relative = peek() == '+' || peek() == '-';
        const int x = readNumber();
        requireComma();
        const int y = readNumber();
        add(relative ? DrawingStep::MoveBy : DrawingStep::MoveTo, x, y);
    }

    void setScale(int n) {
        if (n < 1 || n > 255) fail();
        add(DrawingStep::Scale, n);
    }

    void setRightAngle(int n) {
        if (n < 0 || n > 3) fail();
        add(DrawingStep::Angle, 90 * n);
    }

    void setAngle() {
        if (atEnd() || upper(take()) != 'A') fail();
        int n = readNumber();
        if (n < 0) n += 360;
        if (n < 0 || n > 360) fail();
        add(DrawingStep::Angle, n);
    }

    void fill() {
        skipBlanks();
        if (atEnd()) fail();
        const int paint = readNumber();
        requireComma();
        const int border = readNumber();
        add(DrawingStep::Fill, paint, border);
    }

    std::string_view text_;
    DrawingProgram& program_;
    size_t position_ = 0;
};

// Draws the steps of a string read before, with the pen and the settings the
// display holds now.
class Pen {
public:
    explicit Pen(DisplayState& d) : d_(d), color_(mapDrawingColor(d, d.drawingColor)) {}

    void run(const DrawingProgram& program) {
        d_.touch();
        d_.drawCommands.blankNext = false;
        d_.drawCommands.stayNext = false;
        for (const DrawingStep& step : program.steps) take(step);
        d_.drawCommands.blankNext = false;
        d_.drawCommands.stayNext = false;
        if (program.faultAt)
            illegalFunctionCall("drawing command string, byte " + std::to_string(*program.faultAt));
    }

private:
    void take(const DrawingStep& step) {
        switch (step.kind) {
            case DrawingStep::MoveBy:
                moveBy(step.a, step.b);
                break;
            case DrawingStep::MoveTo:
                strokeTo(wrap16(step.a), wrap16(step.b), 0.0, 0.0);
                break;
            case DrawingStep::Blank:
                d_.drawCommands.blankNext = true;
                break;
            case DrawingStep::Stay:
                d_.drawCommands.stayNext = true;
                break;
            case DrawingStep::Color:
                setColor(step.a);
                break;
            case DrawingStep::Scale:
                d_.drawCommands.scale = step.a;
                break;
            case DrawingStep::Angle:
                d_.drawCommands.angle = step.a;
                break;
            case DrawingStep::Fill:
                setColor(step.a);
                fillArea(d_, d_.penX, d_.penY, color_, mapDrawingColor(d_, step.b));
                break;
        }
    }

    void moveBy(int dx, int dy) {
        const DrawCommandState& state = d_.drawCommands;
        if (state.scale != 0) {
            dx = dx * state.scale / 4;
            dy = dy * state.scale / 4;
        }
        if (state.angle % 360 == 0) {
            strokeTo(wrap16(long{d_.penX} + dx), wrap16(long{d_.penY} + dy), 0.0, 0.0);
            return;
        }
        // Rotate on the glass, counter-clockwise as seen, and keep the part of a
        // pixel the pen could not take so that a long rotated path does not drift.
        double cosine = 0.0, sine = 0.0;
        switch (state.angle) {
            case 90:
                sine = 1.0;
                break;
            case 180:
                cosine = -1.0;
                break;
            case 270:
                sine = -1.0;
                break;
            default: {
                const double radians = state.angle * (3.14159265358979323846 / 180.0);
                cosine = std::cos(radians);
                sine = std::sin(radians);
            }
        }
        const double aspect = pixelAspect(d_);
        const double glassX = dx, glassY = dy * aspect;
        const double turnedX = glassX * cosine + glassY * sine;
        const double turnedY = (-glassX * sine + glassY * cosine) / aspect;
        const double exactX = d_.penX + state.fractionX + turnedX;
        const double exactY = d_.penY + state.fractionY + turnedY;
        const double wholeX = std::nearbyint(exactX), wholeY = std::nearbyint(exactY);
        strokeTo(wrap16(static_cast<long>(wholeX)), wrap16(static_cast<long>(wholeY)),
                 exactX - wholeX, exactY - wholeY);
    }

    // Both end pixels are set, so consecutive strokes share their joint pixel.
    void strokeTo(int16_t x, int16_t y, double fractionX, double fractionY) {
        DrawCommandState& state = d_.drawCommands;
        if (!state.blankNext) drawSegment(d_, x, y, d_.penX, d_.penY, color_);
        if (!state.stayNext) {
            d_.penX = x;
            d_.penY = y;
            state.fractionX = fractionX;
            state.fractionY = fractionY;
        }
        state.blankNext = false;
        state.stayNext = false;
    }

    void setColor(int n) {
        color_ = mapDrawingColor(d_, n);
        d_.drawingColor = color_;
    }

    DisplayState& d_;
    uint8_t color_;
};

}  // namespace

DrawingProgram readDrawCommands(std::string_view commands) {
    DrawingProgram program;
    Reader(commands, program).read();
    return program;
}

void runDrawing(DisplayState& display, const DrawingProgram& program) {
    Pen(display).run(program);  // in mode 0: "Illegal function call"
}

void runDrawCommands(DisplayState& display, std::string_view commands) {
    DrawingProgram& scratch = display.drawingScratch;
    Reader(commands, scratch).read();
    Pen(display).run(scratch);
}

}  // namespace vq
