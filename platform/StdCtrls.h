// Labels, group box, buttons and check boxes of the control panel.
#pragma once

#include "platform/Colors.h"
#include "platform/Control.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <string>

using TNotifyEvent = std::function<void()>;

// Label that sizes itself to its text.
class TLabel : public QLabel, public TControl {
  public:
    explicit TLabel(QWidget* owner = nullptr);
    void SetCaption(const std::string& text);
    std::string Caption() const { return text().toStdString(); }
};

// Group box: a windowed container whose surface takes the presses made on it.
class TGroupBox : public QGroupBox, public TControl, public TWinControl {
  public:
    explicit TGroupBox(QWidget* owner = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Push button and toggle button. A toggle button with a group index is one of an exclusive
// group: pressing it releases the others and pressing it again leaves it down. Only the left
// mouse button presses buttons.
class TSpeedButton : public QPushButton, public TControl {
  public:
    explicit TSpeedButton(QWidget* owner = nullptr);

    void SetCaption(const std::string& text) { setText(QString::fromStdString(text)); }
    void SetGroupIndex(int group);
    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }
    void SetFontColor(TColor color);

    TNotifyEvent OnClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TCheckBox : public QCheckBox, public TControl {
  public:
    explicit TCheckBox(QWidget* owner = nullptr);
    void SetCaption(const std::string& text) { setText(QString::fromStdString(text)); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};
