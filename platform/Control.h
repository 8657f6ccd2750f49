// What every control of a window shares: Tag, position and size, and its place in the ordered
// list of its parent's child controls.
#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <vector>

class TWinControl;

class TControl {
  public:
    // A windowed control (group box, button, check box) is listed after every non-windowed one
    // (picture, label) in its parent's child list, and stands above all of them on the screen
    // whatever the order in which they were given the parent.
    TControl(QWidget& self, bool windowed) : FSelf(self), FWindowed(windowed) {}
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int32_t Tag = 0;

    QWidget& Widget() const { return FSelf; }
    bool IsWindowed() const { return FWindowed; }
    TWinControl* Parent() const { return FParent; }
    // Makes the control a child of parent and appends it to parent's list.
    void SetParent(TWinControl* parent);

    int Left() const { return FSelf.x(); }
    int Top() const { return FSelf.y(); }
    int Width() const { return FSelf.width(); }
    int Height() const { return FSelf.height(); }
    void SetLeft(int left) { FSelf.move(left, FSelf.y()); }
    void SetTop(int top) { FSelf.move(FSelf.x(), top); }
    void SetBounds(int left, int top, int width, int height) {
        FSelf.setGeometry(left, top, width, height);
    }

    QPoint ClientToScreen(QPoint p) const { return FSelf.mapToGlobal(p); }
    QPoint ScreenToClient(QPoint p) const { return FSelf.mapFromGlobal(p); }

  private:
    friend class TWinControl;
    QWidget& FSelf;
    bool FWindowed;
    TWinControl* FParent = nullptr;
};

// A control that holds child controls: the form and the group box.
class TWinControl {
  public:
    explicit TWinControl(QWidget& self) : FSelf(self) {}
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    QWidget& Container() const { return FSelf; }
    // Non-windowed controls first, in the order they were given this parent, then windowed ones.
    int ControlCount() const;
    TControl* Controls(int index) const;

    // Puts a child widget that is no control of the list (a drawing overlay) right under the
    // windowed controls, above every non-windowed one given this parent so far.
    void StackUnderWindowed(QWidget& widget) const;

  private:
    friend class TControl;
    void Insert(TControl* control);
    // A new windowed control goes on top; a new non-windowed one on top of the non-windowed
    // ones, under every windowed control.
    void Stack(TControl& control) const;
    void Remove(TControl* control);

    QWidget& FSelf;
    std::vector<TControl*> FNonWindowed;
    std::vector<TControl*> FWindowed;
};
