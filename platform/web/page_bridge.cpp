/*
 * Carries the game's calls into the page's JavaScript and brings the answers back. Each vq::page
 * function passes its arguments to a vq_web_ stub as plain numbers: a bool becomes 0 or 1, and
 * text becomes an address, either zero-ended or with its length. The stub turns these into
 * JavaScript values and calls vqPage, vqDemo or vqJournal. Nothing is remembered on this side.
 * Text coming the other way takes two calls, one for its length and one to fill a string made that
 * long.
 */
#include "platform/web/page_bridge.hpp"

#include <emscripten.h>

// The page's own modules (page/page_*.js) are in scope here as vqPage and vqDemo.

EM_JS(int, vq_web_take_event, (int32_t * out), { return vqPage.takeEvent(out >> 2); });
// The await suspends the C++ stack until the page's promise settles, so page code runs in between.
// The stubs made with EM_JS return before the browser gets a turn.
EM_ASYNC_JS(void, vq_web_wait, (double milliseconds), { await vqPage.wait(milliseconds); });
EM_JS(double, vq_web_now, (), { return vqPage.gameNow(); });
// Counts from local midnight: 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
EM_JS(double, vq_web_local_ms, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
});
// The pixels go as a byte address, but rects >> 2 makes an index into 32-bit numbers: address 4096
// becomes 1024. rectCount counts rectangles, not numbers.
EM_JS(void, vq_web_present,
      (const uint8_t* rgba, int width, int height, const int32_t* rects, int rectCount),
      { vqPage.present(rgba, width, height, rects >> 2, rectCount); });
EM_JS(void, vq_web_show_text, (const char* utf8), { vqPage.showText(UTF8ToString(utf8)); });
EM_JS(void, vq_web_schedule_tone,
      (double start, double length, int hz, double startTick, int ticks, double now, int restarted),
      { vqPage.scheduleTone(start, length, hz, startTick, ticks, now, restarted != 0); });
// The coefficients are regrouped as feedforward and feedback lists. The leading 1 is a0, so b0 to
// a2 must already be divided by it.
EM_JS(void, vq_web_set_speaker,
      (double b0, double b1, double b2, double a1, double a2, double highPole, double amplitude), {
          vqPage.setSpeaker([ b0, b1, b2 ], [ 1, a1, a2 ], highPole, amplitude);
      });
EM_JS(void, vq_web_set_volume, (double amplitude), { vqPage.setVolume(amplitude); });
EM_JS(void, vq_web_run_starts, (int replay), { vqPage.runStarts(replay != 0); });
EM_JS(void, vq_web_screen_starts, (const char* name), { vqPage.screenStarts(UTF8ToString(name)); });
// subarray gives a view of the game's memory, not a copy, so its bytes hold only while the
// caller's string lives unchanged.
EM_JS(void, vq_web_offer_demo, (const char* text, size_t length),
      { vqDemo.offer(HEAPU8.subarray(text, text + length)); });
EM_JS(int, vq_web_given_demo_length, (), { return vqDemo.givenLength(); });
EM_JS(void, vq_web_take_given_demo, (char* text, char* name, int nameCapacity),
      { vqDemo.takeGiven(text, name, nameCapacity); });
EM_JS(void, vq_web_show_replaying, (const char* name),
      { vqDemo.showReplaying(UTF8ToString(name)); });
EM_JS(void, vq_web_replay_ended, (int status), { vqDemo.replayEnded(status); });
EM_JS(void, vq_web_show_problem, (const char* text), { vqPage.showProblem(UTF8ToString(text)); });
EM_JS(void, vq_web_waiting_for_key, (int settled), { vqPage.waitingForKey(settled != 0); });
EM_JS(int, vq_web_journal_kept, (), { return vqJournal.kept() ? 1 : 0; });
EM_JS(int, vq_web_unfinished_length, (), { return vqJournal.unfinishedLength(); });
EM_JS(void, vq_web_take_unfinished, (char* text), { vqJournal.takeUnfinished(text); });
EM_JS(void, vq_web_journal_begin, (const char* text, size_t length, int continued),
      { vqJournal.begin(HEAPU8.subarray(text, text + length), continued != 0); });
EM_JS(void, vq_web_journal_append, (const char* text, size_t length),
      { vqJournal.append(HEAPU8.subarray(text, text + length)); });
EM_JS(void, vq_web_journal_take_place, (), { vqJournal.takePlace(); });
EM_JS(void, vq_web_journal_set_aside, (const char* why),
      { vqJournal.setAside(UTF8ToString(why)); });
EM_JS(void, vq_web_game_ended, (int status), { vqPage.gameEnded(status); });

namespace vq::page {

bool takeEvent(Event& event) {
    // Passes the address of the first field as the start of the whole event, so the order and
    // width of Event's fields are a contract with the page.
    return vq_web_take_event(&event.kind) != 0;
}

void wait(double milliseconds) {
    vq_web_wait(milliseconds);
}

double nowMilliseconds() {
    return vq_web_now();
}

double localMillisecondsSinceMidnight() {
    return vq_web_local_ms();
}

void present(const uint8_t* rgba, int width, int height, const int32_t* rects, int rectCount) {
    vq_web_present(rgba, width, height, rects, rectCount);
}

void showText(const std::string& utf8Rows) {
    vq_web_show_text(utf8Rows.c_str());
}

void scheduleTone(double startSeconds, double lengthSeconds, int hz, int64_t startTick, int ticks,
                  double nowSeconds, bool restarted) {
    // The tick crosses as a double, a plain JavaScript number, which is exact for whole numbers up
    // to 2^53.
    vq_web_schedule_tone(startSeconds, lengthSeconds, hz, static_cast<double>(startTick), ticks,
                         nowSeconds, restarted ? 1 : 0);
}

void setSpeaker(const SpeakerFilter& f, float amplitude) {
    vq_web_set_speaker(f.b0, f.b1, f.b2, f.a1, f.a2, f.highPole, amplitude);
}

void setVolume(float amplitude) {
    vq_web_set_volume(amplitude);
}

void runStarts(bool replay) {
    vq_web_run_starts(replay ? 1 : 0);
}

void screenStarts(const char* name) {
    vq_web_screen_starts(name);
}

void offerDemo(const std::string& text) {
    vq_web_offer_demo(text.data(), text.size());
}

bool demoIsGiven() {
    // A length of 0 still counts as a given demo, an empty one; only a negative length means none.
    return vq_web_given_demo_length() >= 0;
}

// Leaves both strings untouched when there is no demo. No wait comes between asking the length and
// taking the text, so the browser has no turn in which to change the demo and the size still fits.
bool takeGivenDemo(std::string& text, std::string& name) {
    const int length = vq_web_given_demo_length();
    if (length < 0) return false;
    constexpr int kNameCapacity = 256;
    text.assign(static_cast<size_t>(length), '\0');
    std::string buffer(kNameCapacity, '\0');
    vq_web_take_given_demo(text.data(), buffer.data(), kNameCapacity);
    // Assigning through c_str() cuts the name at its first zero byte; assigning the buffer itself
    // would keep all 256 characters, padding included.
    name = buffer.c_str();
    return true;
}

void showReplaying(const std::string& name) {
    vq_web_show_replaying(name.c_str());
}

void replayEnded(int status) {
    vq_web_replay_ended(status);
}

void showProblem(const std::string& text) {
    vq_web_show_problem(text.c_str());
}

void waitingForKey(bool settled) {
    vq_web_waiting_for_key(settled ? 1 : 0);
}

void gameEnded(int status) {
    vq_web_game_ended(status);
}

bool journalKept() {
    return vq_web_journal_kept() != 0;
}

bool takeUnfinishedRun(std::string& text) {
    const int length = vq_web_unfinished_length();
    if (length < 0) return false;
    // The string must have its full size before the page writes through data(); reserving capacity
    // would not do.
    text.assign(static_cast<size_t>(length), '\0');
    vq_web_take_unfinished(text.data());
    return true;
}

void journalBegin(const std::string& header, bool continued) {
    vq_web_journal_begin(header.data(), header.size(), continued ? 1 : 0);
}

void journalAppend(const std::string& lines) {
    // Passes the size along, so the page need not look for a closing zero.
    vq_web_journal_append(lines.data(), lines.size());
}

void journalTakePlace() {
    vq_web_journal_take_place();
}

void journalSetAside(const std::string& why) {
    vq_web_journal_set_aside(why.c_str());
}

}  // namespace vq::page
