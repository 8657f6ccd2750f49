// Top-level window: loads its definition (controls, timers, captions, fonts, colours) from a
// resource when created, reports a fixed outer frame, and offers a canvas for drawing.
#pragma once

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/FormFrame.h"

#include <QWidget>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TForm : public QWidget, public TWinControl {
  public:
    // The outer size of a window is its client size plus this frame on each side and, above,
    // the caption, whatever the window system really draws.
    static constexpr int kFrameWidth = FormFrameWidth;
    static constexpr int kCaptionHeight = FormCaptionHeight;

    // Loads the window definition from the resource path (":/forms/Main.json").
    explicit TForm(const QString& definition);
    ~TForm() override;

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // Outer width and height.
    int Width() const { return ClientWidth() + 2 * kFrameWidth; }
    int Height() const { return ClientHeight() + 2 * kFrameWidth + kCaptionHeight; }

    QPoint ClientToScreen(QPoint p) const { return mapToGlobal(p); }
    QPoint ScreenToClient(QPoint p) const { return mapFromGlobal(p); }

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TCanvas& Canvas() { return *FCanvas; }

    // Repaints the whole window at once, which clears whatever was drawn on the canvas.
    void Repaint();

    // The main form ends the program when it is closed, and message boxes open over it.
    void SetMainForm(bool main);
    // The main form while it exists, or nullptr.
    static TForm* MainForm();

    std::function<void(TMouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    std::function<void()> OnResize;

    // A component of the definition, by name; raises std::logic_error when it is missing or of
    // another class.
    template <class T> T* FindComponent(const std::string& name) const {
        const auto it = FComponents.find(name);
        T* found = it == FComponents.end() ? nullptr : dynamic_cast<T*>(it->second);
        if (found == nullptr) {
            throw std::logic_error("Window definition has no component " + name +
                                   " of the expected class");
        }
        return found;
    }

    void RegisterComponent(const std::string& name, QObject* component);
    // A text of this window in the language the program speaks: the captions of the definition
    // and what the window's handlers show are looked up under the window's name.
    QString Translate(std::string_view text) const;
    void SetScreenPosition(QPoint position) { FScreenPosition = position; }
    void SetCentred(bool centred) { FCentred = centred; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::map<std::string, QObject*> FComponents;
    TCanvas* FCanvas = nullptr;
    TColor FColor = 0;
    bool FMainForm = false;
    bool FCentred = false;
    bool FPlaced = false;
    QPoint FScreenPosition;
};
