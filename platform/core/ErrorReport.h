// Every event handler runs through RunHandler: an error it raises ends the handler, is shown
// in a message box and the program goes on. While one error box is open, further errors are
// not shown on top of it (each box runs a message loop of its own, in which timers go on
// firing; a recurring error would otherwise stack boxes without end).
#pragma once

#include <functional>
#include <string>

void ReportError(const std::string& text);

void RunHandler(const std::function<void()>& handler);

// Whether an error box is open now.
bool ErrorBoxOpen();
