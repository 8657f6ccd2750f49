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
#include <optional>
#include <string>

using TNotifyEvent = std::function<void()>;

// Label that sizes itself to its text.
class TLabel : public QLabel, public TControl {
  public:
    explicit TLabel(QWidget* owner = nullptr);
    void SetCaption(const std::string& text);
    std::string Caption() const { return text().toStdString(); }
};

// Group box: a windowed container whose surface takes the presses made on it. Its etched frame
// runs along its edges; the frame's top line lies half a text line down, and the caption sits
// on that line, left-aligned, on a band of the box's colour that hides the line behind it.
class TGroupBox : public QGroupBox, public TControl, public TWinControl {
  public:
    explicit TGroupBox(QWidget* owner = nullptr);

    // The row of the frame's top line.
    int FrameTop() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Push button and toggle button. A toggle button with a group index is one of an exclusive
// group: pressing it releases the others and pressing it again leaves it down. Only the left
// mouse button presses buttons; they never take the keyboard focus.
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

  private:
    // The caption colour last set, which a set of the same colour leaves alone.
    std::optional<TColor> FFontColor;
};

// Check box: takes the keyboard focus with Tab (in creation order) or a click, shows a focus
// mark and toggles with Space.
class TCheckBox : public QCheckBox, public TControl {
  public:
    explicit TCheckBox(QWidget* owner = nullptr);
    void SetCaption(const std::string& text) { setText(QString::fromStdString(text)); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};
