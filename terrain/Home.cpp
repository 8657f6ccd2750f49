/*
 * Walks the offsets as a square spiral, one unit step at a time, turning where a leg ends.
 */
#include "terrain/Home.h"

std::unique_ptr<TPointList> MakeSpiral(int count) {
    auto list = std::make_unique<TPointList>();
    int32_t x = 0;
    int32_t y = -1;
    int direction = 1;
    int32_t dx = 1;
    int32_t dy = 0;
    int leg = 2;
    int step = 1;
    for (int i = 0; i < count; ++i) {
        list->AddPoint({x, y});
        ++step;
        if (step > leg) {
            step = 1;
            ++direction;
            if (direction == 5) {
                // End of a ring: the next one starts one further out.
                direction = 1;
                leg += 2;
                // Ring 1 ends at (-1, -1); this gives (-2, -2), and the step in X below makes it
                // (-1, -2), where ring 2 starts with legs of 4.
                --x;
                --y;
            }
            static constexpr int32_t StepX[4] = {1, 0, -1, 0};
            static constexpr int32_t StepY[4] = {0, 1, 0, -1};
            dx = StepX[direction - 1];
            dy = StepY[direction - 1];
        }
        x += dx;
        y += dy;
    }
    return list;
}

std::unique_ptr<TPointList> MakeSampleSpiral() {
    return MakeSpiral(SampleLength);
}
