/*
 * Counts frames and times keys: keyDown starts a wait, the next frameShown ends it and stores its
 * length, and summary puts the results into words.
 */
#include "platform/window/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace vq {

void FrameStats::frameShown(double now, double sinceLoad) {
    if (frames_++ == 0) firstAfterLoad_ = sinceLoad;
    // Negative means no key is waiting. Keys pressed during one wait share its single latency.
    if (keySince_ >= 0) {
        keyLatencies_.push_back(now - keySince_);
        keySince_ = -1;
    }
}

std::string FrameStats::summary(double seconds) const {
    char text[256];
    std::snprintf(text, sizeof text, "%llu frames shown in %.1f s, the first %.1f ms after start",
                  static_cast<unsigned long long>(frames_), seconds, firstAfterLoad_ * 1e3);
    std::string line = text;
    // Without keys there is nothing to average or index.
    if (keyLatencies_.empty()) return line;
    std::vector<double> sorted = keyLatencies_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (const double latency : sorted) sum += latency;
    // The nearest rank: the smallest latency at or above 99 % of the keys, so a
    // few keys give their longest rather than their shortest.
    const size_t p99 = (sorted.size() * 99 + 99) / 100 - 1;
    std::snprintf(text, sizeof text,
                  "; key to screen over %zu keys: median %.2f ms, mean %.2f ms, p99 %.2f ms, "
                  "longest %.2f ms",
                  sorted.size(), sorted[sorted.size() / 2] * 1e3,
                  sum / static_cast<double>(sorted.size()) * 1e3, sorted[p99] * 1e3,
                  sorted.back() * 1e3);
    return line + text;
}

}  // namespace vq
