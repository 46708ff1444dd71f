#pragma once

#include <string_view>

namespace vq {

// The tune under the story page.
inline constexpr std::string_view storyTune = "mfmlo2l3al5fDl3al5gFl3AL3FGo1l3C";
// The fanfare of the title screen.
inline constexpr std::string_view titleTune =
    "mfmsO2L16ddddddccddddddccL4gaL8O3cO2bgfl16ededL3eL8fl2gl4ecl8d";
// With sound off the title still holds the screen: two whole-note rests, the
// second running on after the call has returned.
inline constexpr std::string_view silentTitlePause = "p1p1";

}  // namespace vq
