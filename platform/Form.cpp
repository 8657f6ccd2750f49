/*
 * Builds a top-level window from its definition and turns Qt's window events into the window's
 * handlers. Construction fills the form through LoadFormDefinition, which also stores the position
 * or the centring flag; the first show event acts on them. One pointer shared by all forms records
 * the main form; closing a form marked as main quits the application.
 */
#include "platform/Form.h"

#include "platform/FormLoader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<TForm>& MainFormPointer() {
    static QPointer<TForm> form;
    return form;
}
} // namespace

QString TForm::Translate(std::string_view text) const {
    // A string_view need not end in a zero byte, which translate() relies on, so the text is
    // copied first.
    const std::string source(text);
    return QCoreApplication::translate(objectName().toUtf8().constData(), source.c_str());
}

TForm::TForm(const QString& definition)
    : QWidget(nullptr), TWinControl(static_cast<QWidget&>(*this)) {
    setAutoFillBackground(true);
    // The controls must exist before the canvas is stacked, since its place is found relative to
    // the windowed ones.
    LoadFormDefinition(*this, definition);
    FCanvas = new TCanvas(this);
    FCanvas->show();
    // The canvas lies above the pictures and labels of the definition and below the panels;
    // non-windowed controls given the window later (the craft) come above it.
    StackUnderWindowed(*FCanvas);
}

TForm::~TForm() {
    SetMainForm(false);
}

void TForm::SetMainForm(bool main) {
    FMainForm = main;
    if (main) {
        MainFormPointer() = this;
    } else if (MainFormPointer() == this) {
        MainFormPointer() = nullptr;
    }
}

TForm* TForm::MainForm() {
    return MainFormPointer();
}

void TForm::SetColor(TColor color) {
    FColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
}

void TForm::Repaint() {
    FCanvas->Clear();
    repaint();
}

void TForm::RegisterComponent(const std::string& name, QObject* component) {
    FComponents[name] = component;
}

void TForm::mousePressEvent(QMouseEvent* event) {
    TMouseButton button = TMouseButton::mbLeft;
    switch (event->button()) {
    case Qt::LeftButton:
        break;
    case Qt::RightButton:
        button = TMouseButton::mbRight;
        break;
    case Qt::MiddleButton:
        button = TMouseButton::mbMiddle;
        break;
    default:
        return;
    }
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        const Qt::KeyboardModifiers shift = event->modifiers();
        RunHandler([&] { OnMouseDown(button, shift, p.x(), p.y()); }, &OnMouseDown);
    }
}

void TForm::resizeEvent(QResizeEvent*) {
    // The canvas is null until the definition has been loaded.
    if (FCanvas != nullptr) {
        FCanvas->SetSize(size());
    }
    if (OnResize) {
        RunHandler(OnResize, &OnResize);
    }
}

void TForm::showEvent(QShowEvent*) {
    if (FPlaced) {
        return;
    }
    // Placing happens once: a window hidden and shown again stays where the user moved it.
    FPlaced = true;
    // The window itself holds the keyboard focus until Tab moves it to the first control that
    // takes it; no control starts focused.
    if (focusWidget() == nullptr) {
        setFocus(Qt::OtherFocusReason);
    }
    if (FCentred && screen() != nullptr) {
        const QRect area = screen()->availableGeometry();
        // Centring uses the outer size: in an area 1000 wide, an outer width of 400 leaves 300 on
        // each side.
        move(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
    } else {
        move(FScreenPosition);
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (FMainForm) {
        QApplication::quit();
    }
}
