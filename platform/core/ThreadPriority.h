// The priority of single threads, for the work that runs behind the window. On Linux a priority
// (a nice value, -20 .. 19, higher runs later) belongs to one thread; elsewhere these do nothing.
#pragma once

// How far below the thread it serves a background thread runs, in nice steps.
inline constexpr int BackgroundNiceSteps = 10;

// The calling thread's id, as the priority calls name it (0 where there is none).
int ThisThreadId();
// The calling thread's nice value (0 where threads have none).
int ThisThreadNice();
// The nice value of a thread that works behind one of nice `served`: BackgroundNiceSteps
// higher, at most 19.
int BackgroundNice(int served);
// Gives thread `tid` of this process nice value `nice` where the system lets it (lowering a
// nice value, running sooner, takes a privilege that programs seldom have: without it the
// thread stays as it is).
void SetThreadNice(int tid, int nice);
