// Every event handler runs through RunHandler: an error it raises ends the handler and is
// reported, and the program goes on.
//
// An error is shown in a message box, except
// - while a box is open (each box runs a message loop of its own, in which timers go on
//   firing; boxes are never stacked), and
// - when the same handler raises again the very error whose box the user has dismissed:
//   an error recurring at every tick would otherwise reopen its box at once, again and again,
//   and leave the user no moment to switch the mode or close the window. Its box opens again
//   once that handler has run without error, or when it raises a different error.
// What is not shown in a box goes to standard error: one line per distinct message with the
// number of times it was not shown, when its run ends (the handler runs without it or raises
// another error) and at exit.
#pragma once

#include <functional>
#include <string>

// Reports an error raised by the handler identified by source (any address that stays the same
// for the same handler, or nullptr).
void ReportError(const std::string& text, const void* source = nullptr);

void RunHandler(const std::function<void()>& handler, const void* source = nullptr);

// Writes the counts of the errors not shown in a box so far to standard error.
void FlushUnshownErrors();
