/*
 * Checks how held keys stand in for a tilt sensor: key events go into a new accelerometer, and one
 * reading is compared with the expected tilt. Down and S push z to 1, Up and W push it to -1, and
 * x and y stay at zero.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl/SdlAccelerometer.h"

using platform::Key;
using platform::sdl::SdlAccelerometer;

TEST(SdlAccelerometer, KeyboardTiltWithoutASensor) {
    struct Case {
        const char* name;
        std::vector<std::pair<Key, bool>> keys;
        float z;
    };
    // The sequences show that held keys are tracked one by one: after Down and S are pressed and
    // Down is released, S alone still gives 1.
    const std::vector<Case> cases = {
        {"nothing held is upright", {}, 0.0f},
        {"Down tilts screen down", {{Key::Down, true}}, 1.0f},
        {"S tilts screen down", {{Key::S, true}}, 1.0f},
        {"Up tilts screen up", {{Key::Up, true}}, -1.0f},
        {"W tilts screen up", {{Key::W, true}}, -1.0f},
        {"release returns upright", {{Key::Down, true}, {Key::Down, false}}, 0.0f},
        {"both directions cancel", {{Key::Down, true}, {Key::Up, true}}, 0.0f},
        {"the other held key wins after a release", {{Key::Down, true}, {Key::Up, true}, {Key::Up, false}}, 1.0f},
        {"S still held after Down is released", {{Key::Down, true}, {Key::S, true}, {Key::Down, false}}, 1.0f},
        {"W still held after Up is released", {{Key::W, true}, {Key::Up, true}, {Key::Up, false}}, -1.0f},
        {"other keys do not tilt", {{Key::Left, true}, {Key::Enter, true}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps keys held in one sequence from tilting the next.
        SdlAccelerometer accelerometer;
        ASSERT_FALSE(accelerometer.HasSensor());
        for (const auto& [key, down] : c.keys) accelerometer.OnKey(key, down);
        const platform::Vec3 reading = accelerometer.Read();
        EXPECT_EQ(reading.z, c.z);
        EXPECT_EQ(reading.x, 0.0f);
        EXPECT_EQ(reading.y, 0.0f);
    }
}
