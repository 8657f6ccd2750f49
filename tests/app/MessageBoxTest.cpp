// The real message box: opened over the main window, titled with the window's caption, in the
// middle of the screen while the window is not shown yet.
#include "AppFixture.h"
#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <string>

namespace {

struct TShownBox {
    const QWidget* Parent = nullptr;
    std::string Title;
    std::string Text;
    QRect Frame;
};

// Opens the real modal box and records what it shows once it is up, then closes it.
TShownBox ShowAndClose(const std::string& text) {
    TShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll.stop();
        shown = {box->parentWidget(), box->windowTitle().toStdString(), box->text().toStdString(),
                 box->frameGeometry()};
        box->accept();
    });
    poll.start(10);
    ShowModalMessageBox(text);
    return shown;
}

} // namespace

TEST_F(AppTest, MessageBoxOpensOverTheMainWindowWithItsCaptionAsTitle) {
    TEnvironment& env = MakeWindow();
    const TShownBox shown = ShowAndClose("stack is empty");
    EXPECT_EQ(shown.Parent, &env);
    EXPECT_EQ(shown.Title, "Демонстрационная программа привязки на местности");
    EXPECT_EQ(shown.Text, "stack is empty");
    // Created but not shown yet, as during start-up: the box sits in the middle of the screen.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((shown.Frame.center() - screenCentre).manhattanLength(), 1);

    // Over the window once it is on the screen, away from the screen's middle.
    env.show();
    env.move(0, 0);
    const TShownBox over = ShowAndClose("stack is empty");
    EXPECT_TRUE(env.frameGeometry().contains(over.Frame.center()));
    EXPECT_GT((over.Frame.center() - screenCentre).manhattanLength(), 50);
}

TEST_F(AppTest, MessageBoxWithoutMainWindowCarriesTheApplicationName) {
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("terrain-demo"));
    MakeWindow();
    Env.reset();
    const TShownBox shown = ShowAndClose("stack is empty");
    QCoreApplication::setApplicationName(previous);
    EXPECT_EQ(shown.Parent, nullptr);
    EXPECT_EQ(shown.Title, "terrain-demo");
}
