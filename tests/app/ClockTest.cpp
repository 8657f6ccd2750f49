// The run clock: one second per timer event, 8-bit counters, one leading zero for the hours.
#include "AppFixture.h"

TEST_F(AppTest, ClockShowsTheCountedTimeWithItsLeadingZeros) {
    TEnvironment& env = MakeWindow();
    EXPECT_EQ(env.ClockLabel->Caption(), "00:00:00");
    struct {
        uint8_t hours, minutes, seconds; // where the clock starts
        int events;
        const char* text;
    } const cases[] = {
        {0, 0, 0, 1, "00:00:01"},     {0, 0, 0, 59, "00:00:59"},
        {0, 0, 0, 60, "00:01:00"},    {0, 0, 0, 3599, "00:59:59"},
        {0, 0, 0, 3600, "01:00:00"},  {0, 0, 0, 10 * 3600, "010:00:00"},
        {99, 9, 9, 1, "099:09:10"},   {255, 59, 58, 1, "0255:59:59"},
        {255, 59, 58, 2, "00:00:00"},
    };
    for (const auto& c : cases) {
        env.Hours = c.hours;
        env.Minutes = c.minutes;
        env.Seconds = c.seconds;
        for (int i = 0; i < c.events; ++i) {
            env.ClockTimerTimer();
        }
        EXPECT_EQ(env.ClockLabel->Caption(), c.text) << c.events << " events";
    }
    EXPECT_EQ(env.Hours, 0);
    EXPECT_EQ(env.Minutes, 0);
    EXPECT_EQ(env.Seconds, 0);
}
