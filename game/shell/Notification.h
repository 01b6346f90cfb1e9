#pragma once
// Rebuilds the plan of reminder notifications each time it starts (once a launch): everything of
// the app is cancelled, then one reminder for today (12:00 or 21:00, if far enough ahead) and two a
// day (12:00 and 21:00) for days 1 to 7, 14 and 28, in local time.

#include <array>
#include <string>

#include "engine/Component.h"

namespace platform {
struct LocalDateTime;
}

namespace game::shell {

class Notification : public engine::Component {
public:
    static constexpr const char* CHANNEL_ID = "channel_id";
    static constexpr int NOON_HOUR = 12;
    static constexpr int EVENING_HOUR = 21;
    static constexpr int MIN_HOURS_AHEAD = 3;
    static constexpr std::array<int, 9> DAY_OFFSETS{1, 2, 3, 4, 5, 6, 7, 14, 28};

    struct Message {
        const char* title;
        const char* text;
    };
    static constexpr std::array<Message, 3> MESSAGES{{
        {"Hi!! Genius🤓", "⏰ Don't forget to finish your turn! Your friends are waiting for you in Tobrelin "},
        {"Hey Friends 🤗🤗", "Come & Guess together 🤔 "},
        {"Let's Act Together 🎮",
         "Use exaggerated gestures to make your acting clearer! Ready to try it out? 🤯🤯🤯"},
    }};

protected:
    void Start() override;

private:
    void ScheduleAt(const platform::LocalDateTime& day, int hour);
};

}  // namespace game::shell
