#pragma once
// Process-wide flags of the ad services, the count of turns started, and the stored day checks.

#include <cstdint>

namespace game::services {

class Config {
public:
    static inline bool ACTIVE_INTER_ADS = true;
    static inline bool ENABLE_GMA_FLAG_GDPR = false;
    static inline bool ENABLE_INTER_BACK_POPUP = false;
    static inline bool FIRST_LOAD_ADS_DONE = false;
    /// The next return to the foreground may show an app-open ad.
    static inline bool showInterOnPause = true;
    /// Turns started since installation, copied from the saved record when a turn starts; 0 before.
    static inline int32_t currLevel = 0;

    static constexpr const char* KEY_RATE = "rate";
    static constexpr const char* KEY_SHOW_GDPR = "showGDPR";
    static constexpr const char* KEY_TIME_FIRST_OPEN = "time_first_open_game";
    static constexpr const char* KEY_CACHE_RETENT = "cache_retent_game";
    static constexpr const char* KEY_COUNT_DAY_PLAY = "count_day_play_game";
    static constexpr const char* KEY_DAY_CHECK_ACTIVE = "day_check_active";
    static constexpr const char* KEY_COUNT_DAY_ACTIVE = "count_day_active";

    /// Stores 1 under "rate" and flushes.
    static void SetRate();
    /// Coming back from the review flow must not show an app-open ad.
    static void ActiveShowPopupRate();
    /// Records the largest day offset since the first day the check ran (local time).
    static void CheckRetent();
    /// True when the day of the year differs from the one of the last check (false on the first).
    static bool CheckNewDay();

    /// File-time count (100 ns since 1601-01-01 UTC) of a moment given in Unix seconds, and back.
    static int64_t ToFileTime(int64_t unixSeconds);
    static int64_t FromFileTime(int64_t fileTime);
};

}  // namespace game::services
