#pragma once
// The play scene's shared match flags (ints, 0 or 1). The kite, its cut detectors and its string
// read them; the play-scene controller owns them. Until that controller exists, the play scenes
// put them back to these first values when they load.

namespace manja::match {

class Playarea {
  public:
    // A dialog or an end sequence owns the screen: controls and contacts are ignored.
    static inline int CHK_ALERT_OPEN = 0;
    // The pause menu or the level info dialog is open: kites stop flying.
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

}  // namespace manja::match
