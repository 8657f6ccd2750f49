// The run clock: one second per timer event, 8-bit counters, one leading zero for the hours.
#include "AppFixture.h"
#include "app/main/RunClock.h"

// The hours get a zero in front whatever their width, so 10 reads "010" and 255 reads "0255",
// while minutes and seconds are padded to two digits.
TEST(RunClock, ShowsTheCountedTimeWithItsLeadingZeros) {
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
        // Starting at 255:59:58 reaches the hour counter's wrap in two ticks: the second one
        // carries through seconds, minutes and hours to zero.
        TRunClock clock(c.hours, c.minutes, c.seconds);
        for (int i = 0; i < c.events; ++i) {
            clock.Tick();
        }
        EXPECT_EQ(clock.Text(), c.text) << c.events << " events";
    }
}

TEST_F(AppTest, ClockLabelShowsEachTimerEventsSecond) {
    TEnvironment& env = MakeWindow();
    EXPECT_EQ(env.ClockLabel->Caption(), "00:00:00");
    // MakeWindow stopped the timers, so only these direct calls advance the clock; 61 of them
    // carry into the minutes.
    for (int i = 0; i < 61; ++i) {
        env.ClockTimerTimer();
    }
    EXPECT_EQ(env.ClockLabel->Caption(), "00:01:01");
}
