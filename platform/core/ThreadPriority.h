// The priority of single threads, for the work that runs behind the window. On Linux a priority
// belongs to one thread; elsewhere these do nothing.
#pragma once

// The calling thread's id, as the priority calls name it (0 where there is none).
int ThisThreadId();
// Lowers the calling thread's priority (nice 10), so that the program's other threads go first.
void LowerThisThreadPriority();
// Gives thread `tid` of this process the calling thread's priority where the system lets it
// (raising a priority takes a privilege that programs seldom have: without it the thread stays
// as it is).
void RaiseToThisThreadPriority(int tid);
