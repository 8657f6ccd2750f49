// The real message box: opened over the main window, titled with the window's caption.
#include "AppFixture.h"
#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>

namespace {

struct TShownBox {
    const QWidget* Parent = nullptr;
    std::string Title;
    std::string Text;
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
        shown = {box->parentWidget(), box->windowTitle().toStdString(), box->text().toStdString()};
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
