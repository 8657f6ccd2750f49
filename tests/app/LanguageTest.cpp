// One language at a time: without an option every window speaks Russian, the main window with
// exactly its described captions; with English (--language en) every window speaks English.
#include "AppFixture.h"

#include "app/fixquality/CoreNames.h"
#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/NavSettingsWindow.h"
#include "app/fixquality/NavigatorView.h"
#include "app/graph/AngDev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <utility>

namespace {
struct TCaption {
    const char* Control;
    const char* Russian;
    const char* English;
};

// Every control of the main window that shows a text, as start-up leaves it.
const TCaption Captions[] = {
    {"GroupBox1", "Панель управления", "Control panel"},
    {"SimpleControlBut", "Инерциальное движение", "Inertial motion"},
    {"TreeControlBut", "Привязка к местности", "Terrain referencing"},
    {"AngleDevBut", "График отклонения", "Deviation graph"},
    {"TimeLabel", "Время работы - ", "Running time - "},
    {"ClockLabel", "00:00:00", "00:00:00"},
    {"Label1", "*", "*"},
    {"Label2", "*", "*"},
    {"Label3", "*", "*"},
    {"Label4", "Текущие координаты", "Current coordinates"},
    {"Label5", "", ""},
    {"Label6", "Координаты привязки", "Fix coordinates"},
    {"WindChk", "Воздействие ветра", "Wind effect"},
    {"TraceChk", "Отображать след", "Show trace"},
};

QString TextOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return box->title();
    }
    ADD_FAILURE() << widget.objectName().toStdString() << " shows no text";
    return {};
}

// The main window's caption and the status line's texts in inertial motion and in terrain
// referencing over a map.
struct TStatus {
    const char* Title;
    const char* Inertial;
    const char* Referencing;
};

// The captions of the window after start-up, then the status line in inertial motion and in
// terrain referencing over a map; column picks the language of the table.
void ExpectCaptions(TEnvironment& env, const char* TCaption::*column, const TStatus& texts,
                    const std::function<void()>& tick) {
    EXPECT_EQ(env.windowTitle().toStdString(), texts.Title);
    for (const TCaption& caption : Captions) {
        SCOPED_TRACE(caption.Control);
        const auto* widget = env.findChild<QWidget*>(QString::fromUtf8(caption.Control));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(TextOf(*widget).toStdString(), caption.*column);
    }
    env.AngDev_Form = new TAngDev_Form(&env);
    EXPECT_EQ(env.AngDev_Form->windowTitle().toStdString(), "Angular deviation");

    tick();
    EXPECT_EQ(env.Label3->Caption(), texts.Inertial);
    env.TreeControlBut->SetDown(true);
    env.Craft->SetBounds(480, 170 - 25, 50, 50); // probe (480, 170) over Image3
    tick();
    EXPECT_EQ(env.Label3->Caption(), texts.Referencing);
}
} // namespace

TEST_F(AppTest, WithoutAnOptionTheMainWindowShowsItsDescribedCaptions) {
    ExpectCaptions(MakeWindow(), &TCaption::Russian,
                   {"Демонстрационная программа привязки на местности", "Инерциальное движение",
                    "Производится привязка"},
                   [this] { Tick(); });
}

TEST_F(EnglishAppTest, InEnglishEveryCaptionOfTheMainWindowIsEnglish) {
    ExpectCaptions(
        MakeWindow(), &TCaption::English,
        {"Terrain referencing demonstration program", "Inertial motion", "Referencing in progress"},
        [this] { Tick(); });
}

// The fix-quality window and its navigator view speak Russian too: a few of their texts, and
// no Latin letter in any line they show while the navigator runs over a map.
TEST_F(AppTest, WithoutAnOptionTheFixQualityWindowSpeaksRussian) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    env.ToggleFixQuality();
    TFixQualityWindow& window = *env.FixQualityWindow();
    auto* view = window.findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window.windowTitle().toStdString(), "Качество привязки");
    EXPECT_EQ(view->SteeringBox()->text().toStdString(), "Вести по &навигатору");

    TEnvironmentTestAccess::SettleNavigator(env);
    while (env.Craft->Left() < 60) { // the probe well over Image1
        Tick();
    }
    view->Refresh();
    const QStringList figures = window.FigureLines();
    ASSERT_GE(figures.size(), 3);
    EXPECT_EQ(figures[1].toStdString(), "Привязки за этот запуск:");
    EXPECT_TRUE(figures[2].startsWith(QStringLiteral("Карта 1: "))) << figures[2].toStdString();
    EXPECT_TRUE(figures.last().startsWith(QStringLiteral("Всего: ")))
        << figures.last().toStdString();
    EXPECT_TRUE(view->Heading().startsWith(QStringLiteral("Навигатор, карта 1: ")))
        << view->Heading().toStdString();
    EXPECT_TRUE(view->FigureLines().first().startsWith(QStringLiteral("Состояние: ")));

    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList shown = figures + view->FigureLines();
    shown << view->Heading() << view->SteeringBox()->toolTip();
    for (const QString& line : shown) {
        EXPECT_FALSE(line.contains(latin)) << line.toStdString();
    }
}

// In Russian the navigator's check box underlines the Н of its text, and Alt with that letter,
// typed at the main window, flips it; Alt+N, the English mnemonic, does not.
TEST_F(AppTest, WithoutAnOptionTheNavigatorsMnemonicIsItsRussianLetter) {
    TEnvironment& env = MakeWindow();
    env.show();
    QTest::keyClick(&env, Qt::Key_F2);
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(&env);
    env.WindChk->setFocus();
    const auto altEn = [&env] { // Alt and CYRILLIC CAPITAL LETTER EN, typed as н
        QTest::sendKeyEvent(QTest::Click, env.WindChk, static_cast<Qt::Key>(0x041D),
                            QStringLiteral("н"), Qt::AltModifier);
    };
    altEn();
    EXPECT_TRUE(view->SteeringBox()->isChecked());
    EXPECT_TRUE(env.SteerByNavigator());
    QTest::keyClick(env.WindChk, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(env.SteerByNavigator());
    altEn();
    EXPECT_FALSE(env.SteerByNavigator());
    EXPECT_FALSE(env.WindChk->Checked());
}

// Every name that the core gives to a fix class, a navigator state or a refusal reads in Russian
// in the fix-quality window.
TEST_F(AppTest, WithoutAnOptionEveryNameOfTheCoreIsRussian) {
    const std::pair<QString, const char*> names[] = {
        {FixClassText(TFixClass::Exact), "точно"},
        {FixClassText(TFixClass::Near), "до 2 пикс."},
        {FixClassText(TFixClass::Wrong), "неверно"},
        {FixClassText(TFixClass::AllZero), "нулевая выборка"},
        {NavStateText(TNavState::Localised), "привязан"},
        {NavStateText(TNavState::Localising), "поиск"},
        {NavStateText(TNavState::Lost), "потерян"},
        {RefusalText(TRefusal::None), "нет"},
        {RefusalText(TRefusal::EmptySample), "пустая выборка"},
        {RefusalText(TRefusal::Ambiguous), "неоднозначность"},
        {RefusalText(TRefusal::Inconsistent), "рассогласование"},
        {RefusalText(TRefusal::OffTheMaps), "вне карт"},
        {RefusalText(TRefusal::Coasting), "нет подтверждения"},
    };
    for (const auto& [shown, russian] : names) {
        EXPECT_EQ(shown.toStdString(), russian);
    }
}

// The navigator's model and its settings read in Russian too: the lines of the model while it
// runs over a map, and each setting's unit and meaning (its name stays as the core spells it).
TEST_F(AppTest, WithoutAnOptionTheNavigatorsModelAndSettingsAreRussian) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    env.ToggleFixQuality();
    auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
    ASSERT_NE(view, nullptr);
    TEnvironmentTestAccess::SettleNavigator(env);
    while (env.Craft->Left() < 60) { // the probe well over Image1
        Tick();
    }
    view->Refresh();
    const QStringList model = view->ModelLines();
    ASSERT_EQ(model.size(), 5);
    EXPECT_TRUE(model[0].startsWith(QStringLiteral("Ветер: штиль "))) << model[0].toStdString();
    EXPECT_TRUE(model[3].startsWith(QStringLiteral("Радиус защиты: "))) << model[3].toStdString();
    EXPECT_EQ(view->SettingsButton()->text().toStdString(), "Нас&тройки…");

    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList shown = model;
    shown << view->SettingsButton()->toolTip();
    for (const TNavSetting& setting : NavSettings()) {
        for (const auto& [text, english] : {std::pair{NavSettingUnitText(setting), setting.Unit},
                                            std::pair{NavSettingWhatText(setting), setting.What}}) {
            EXPECT_NE(text.toStdString(), english) << setting.Name;
            shown << text;
        }
    }
    view->OpenSettings();
    shown << view->SettingsWindow()->windowTitle(); // its status names the Enter key
    for (const QString& line : shown) {
        EXPECT_FALSE(line.contains(latin)) << line.toStdString();
    }
}
