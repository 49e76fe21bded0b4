#pragma once
// The play scene's shared match flags. The kite, the cut detectors and the play-scene controller
// all read them, so they live here, below both; the controller exposes them as its own.

namespace manja::state {

struct MatchFlags {
    // A dialog or an end sequence owns the screen: controls and contacts are ignored, the levels
    // clock stands still and no end check fires.
    static inline int CHK_ALERT_OPEN = 0;
    // The pause menu or the level info dialog is open: kites stop flying, the back key is idle.
    static inline int CHK_PauseALERT_OPEN = 0;
    // The player's kite has been cut and has not flown again yet.
    static inline int CHK_GameOver = 0;
    // An online match is over and its result is showing.
    static inline int CHK_ShowResult = 0;

    // Puts every flag back to its first value, as a freshly loaded play scene has them.
    static void reset_match_flags() {
        CHK_ALERT_OPEN = 0;
        CHK_PauseALERT_OPEN = 0;
        CHK_GameOver = 0;
        CHK_ShowResult = 0;
    }
};

}  // namespace manja::state
