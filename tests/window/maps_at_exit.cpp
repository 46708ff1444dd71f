// maps_at_exit: preloaded into the game by libraries_mapped.sh. As the program
// ends (after everything it loaded on the way), it copies the program's own
// /proc/self/maps to the file named by VQ_MAPS_FILE.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((destructor)) void copyOwnMaps() {
    const char* target = std::getenv("VQ_MAPS_FILE");
    if (target == nullptr) return;
    std::FILE* in = std::fopen("/proc/self/maps", "r");
    std::FILE* out = std::fopen(target, "w");
    if (in != nullptr && out != nullptr) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    }
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
}

}  // namespace
