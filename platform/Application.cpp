#include "platform/Application.h"

#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/core/Message.h"
#include "platform/core/TextFile.h"

#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {
// While the application object starts: Qt's notes are held back, and a window system that
// cannot start (no display, a display that refuses the connection) ends the program with one
// line that names the cause and the way out, status 1, instead of Qt's abort. Once the
// application object stands, the notes go on to the handler that was there before.
class TWindowSystemGuard {
  public:
    TWindowSystemGuard() : FPrevious(qInstallMessageHandler(Hold)) {}
    ~TWindowSystemGuard() {
        qInstallMessageHandler(FPrevious);
        for (const THeld& note : Held()) {
            qt_message_output(note.Type, QMessageLogContext(), note.Text);
        }
        Held().clear();
    }
    TWindowSystemGuard(const TWindowSystemGuard&) = delete;
    TWindowSystemGuard& operator=(const TWindowSystemGuard&) = delete;

  private:
    struct THeld {
        QtMsgType Type;
        QString Text;
    };
    static std::vector<THeld>& Held() {
        static std::vector<THeld> held;
        return held;
    }
    // Why the window system did not start, from the notes that came before Qt's last word.
    static std::string Cause(const QString& fatal) {
        const bool noConnection = std::any_of(Held().begin(), Held().end(), [](const THeld& n) {
            return n.Text.contains(QLatin1String("could not connect to display"));
        });
        const QByteArray display = qgetenv("DISPLAY");
        if (noConnection && display.isEmpty()) {
            return "no display to open the window on (DISPLAY is not set)";
        }
        if (noConnection) {
            return "cannot connect to the display \"" + display.toStdString() + "\"";
        }
        // Qt's own first note says what went wrong (a plug-in it cannot find); its last word
        // only that nothing could start.
        const QString first = Held().empty() ? fatal : Held().front().Text;
        return "the window system could not start (" +
               first.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString() + ")";
    }
    static void Hold(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
        if (type != QtFatalMsg) {
            Held().push_back({type, text});
            return;
        }
        const std::string name = QCoreApplication::applicationName().toStdString();
        const std::string line = name + ": " + Cause(text) +
                                 "; start it in a desktop session, or without one as xvfb-run " +
                                 name + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }

    QtMessageHandler FPrevious;
};

// The windows repaint a few small areas every 10 ms, so that the cost of each wake-up counts.
// - Through shared memory with the X server, every repaint first waits for the server to let
//   go of the previous picture (a round trip) and every flush comes back as an event to wake
//   up to; sent over the connection, the few kilobytes of a repaint cost less.
// - Qt's own event loop wakes up with fewer system calls than the GLib one, which the program
//   does not need (it mixes in no GLib-based library).
// A user's own setting of either variable stands.
//
// The font configuration, which the first caption of a window needs, is read on a thread of its
// own meanwhile: its files take several milliseconds that otherwise come after the
// application's set-up rather than beside it.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    for (const char* name : {"QT_XCB_NO_MITSHM", "QT_NO_GLIB"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, "1");
        }
    }
    std::jthread fonts([] { FcInit(); });
    const TWindowSystemGuard guard;
    return std::make_unique<QApplication>(argc, argv);
}
} // namespace

namespace {
// Whether the command line names a style (-style NAME, -style=NAME, with one dash or two),
// read before the application object takes Qt's options out of it.
bool StyleAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QByteArray arg(argv[i]);
        arg.remove(0, arg.startsWith("--") ? 2 : 1);
        if (arg == "style" || arg.startsWith("style=")) {
            return true;
        }
    }
    return false;
}
} // namespace

TApplication::TApplication(int& argc, char** argv)
    : FStyleAsked(StyleAsked(argc, argv)), FApp(MakeApplication(argc, argv)) {
    IgnoreFileSizeSignal();
    InitPlatformLook(FStyleAsked);
    SetMessageHandler(ShowModalMessageBox);
}

TApplication::~TApplication() {
    SetMessageHandler(nullptr);
}

int TApplication::Run() {
    return QApplication::exec();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void InitPlatformLook(bool keepStyle) {
    if (!keepStyle) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QFont font;
    font.setFamilies(FontFamilies(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

namespace {
// A box over a parent that is not on the screen yet (an error while the main window is being
// created) goes to the middle of the screen, not over the place the parent will leave.
class TMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (parentWidget() != nullptr && !parentWidget()->isVisible() && screen() != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen()->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};
} // namespace

void ShowModalMessageBox(const std::string& text) {
    // Over the main window and titled with its caption, the program's name as users see it.
    TForm* mainForm = TForm::MainForm();
    const QString title = mainForm != nullptr && !mainForm->windowTitle().isEmpty()
                              ? mainForm->windowTitle()
                              : QApplication::applicationDisplayName();
    TMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok,
                    mainForm);
    box.exec();
}
