// The application object: creates the Qt application, shows message boxes for the program,
// runs the message loop and processes pending messages on request.
#pragma once

#include "platform/core/ErrorReport.h"

#include <QApplication>

#include <memory>

class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Runs the message loop until the main form is closed.
    int Run();

    // Handles every message that is waiting, then returns.
    static void ProcessMessages();

  private:
    bool FStyleAsked; // the command line chose the style, which then stands
    std::unique_ptr<QApplication> FApp;
};

// Sets up what the program's windows need from Qt (style, fonts) on an existing QApplication;
// TApplication calls it, and tests that make their own QApplication call it too. keepStyle
// leaves a style that the command line chose.
void InitPlatformLook(bool keepStyle = false);

// The modal message box that ShowMessage opens in the GUI.
void ShowModalMessageBox(const std::string& text);
