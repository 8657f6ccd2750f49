#include "platform/StdCtrls.h"

#include "platform/Application.h"

#include <QMouseEvent>

TLabel::TLabel(QWidget* owner) : QLabel(owner), TControl(*this, false) {}

void TLabel::SetCaption(const std::string& text) {
    setText(QString::fromStdString(text));
    adjustSize();
}

TGroupBox::TGroupBox(QWidget* owner)
    : QGroupBox(owner), TControl(static_cast<QWidget&>(*this), true),
      TWinControl(static_cast<QWidget&>(*this)) {
    setAutoFillBackground(true);
}

void TGroupBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

TSpeedButton::TSpeedButton(QWidget* owner) : QPushButton(owner), TControl(*this, true) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) {
            RunHandler(OnClick);
        }
    });
}

void TSpeedButton::SetGroupIndex(int group) {
    if (group == 0) {
        return;
    }
    setCheckable(true);
    // One exclusive group per index among the siblings of this button.
    const QString name = QStringLiteral("group%1").arg(group);
    QWidget* holder = parentWidget();
    auto* buttons = holder != nullptr
                        ? holder->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly)
                        : nullptr;
    if (buttons == nullptr) {
        buttons = new QButtonGroup(holder);
        buttons->setObjectName(name);
        buttons->setExclusive(true);
    }
    buttons->addButton(this);
}

void TSpeedButton::SetFontColor(TColor color) {
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, ToQColor(color));
    setPalette(p);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

TCheckBox::TCheckBox(QWidget* owner) : QCheckBox(owner), TControl(*this, true) {
    setFocusPolicy(Qt::NoFocus);
}
