#include "platform/StdCtrls.h"

#include "platform/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TLabel::TLabel(QWidget* owner) : QLabel(owner), TControl(*this, false) {}

void TLabel::SetCaption(const std::string& text) {
    // The same text again lays nothing out anew; the size still follows the font.
    const QString caption = QString::fromStdString(text);
    if (caption != this->text()) {
        setText(caption);
    }
    adjustSize();
}

TGroupBox::TGroupBox(QWidget* owner)
    : QGroupBox(owner), TControl(static_cast<QWidget&>(*this), true),
      TWinControl(static_cast<QWidget&>(*this)) {
    setAutoFillBackground(true);
}

int TGroupBox::FrameTop() const {
    return fontMetrics().height() / 2;
}

void TGroupBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    // Where the caption starts, and the band of background left on either side of its text.
    constexpr int kCaptionLeft = 8;
    constexpr int kCaptionPad = 2;
    QPainter painter(this);
    const int top = FrameTop();
    const int right = width() - 2;
    const int bottom = height() - 2;
    // The etched line: a shadow line with a light line one pixel further in and down.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, top, right, bottom - top);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, top + 1, right, bottom - top);
    const QFontMetrics metrics = fontMetrics();
    // Laying the caption out costs more than the rest: a repaint below its row (a label of the
    // box changing) leaves it alone, the painter's clip would throw its pixels away.
    if (title().isEmpty() || !event->rect().intersects(QRect(0, 0, width(), metrics.height()))) {
        return;
    }
    const QRect band(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPad,
                     metrics.height());
    painter.fillRect(band, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band.adjusted(kCaptionPad, 0, -kCaptionPad, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

TSpeedButton::TSpeedButton(QWidget* owner) : QPushButton(owner), TControl(*this, true) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) {
            RunHandler(OnClick, &OnClick);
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
    if (FFontColor == color) {
        return;
    }
    FFontColor = color;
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
    setFocusPolicy(Qt::StrongFocus);
}
