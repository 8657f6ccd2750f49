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

#include <thread>

namespace {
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
    return std::make_unique<QApplication>(argc, argv);
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : FApp(MakeApplication(argc, argv)) {
    IgnoreFileSizeSignal();
    InitPlatformLook();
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

void InitPlatformLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
