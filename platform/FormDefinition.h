// A window definition (a JSON resource) read into checked records: every key must be one that
// its object's kind knows and of the right type, every required key present. An error names the
// file, the object (form, control or timer) and the key.
#pragma once

#include "platform/Colors.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

class EFormDefinition : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TFontDef {
    QString Name;
    int Height = 11;
    bool Bold = false;
    TColor Color = 0;
};

// A colour given as 0x00BBGGRR or as a system colour's name.
struct TColourDef {
    std::optional<QString> SystemName;
    TColor Value = 0;
};

struct TAxisDef {
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    std::optional<TFontDef> LabelsFont;
    std::optional<TFontDef> TitleFont;
    std::optional<TColor> AxisColor;
    // The colour of the inner ticks, when they are shown.
    std::optional<TColor> InnerTicks;
};

struct TSeriesDef {
    QString Name;
    TColor Color = 0x000000FF;
    int LineWidth = 1;
    bool Pointer = false;
};

enum class TControlKind { Picture, Label, GroupBox, SpeedButton, Button, CheckBox, Chart };

struct TControlDef {
    QString Name;
    TControlKind Kind = TControlKind::Label;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Tag = 0;
    QString Caption;
    bool Visible = true;
    std::optional<TFontDef> Font;
    std::optional<TColourDef> Colour;
    // Pictures.
    std::optional<QString> Picture;
    bool Stretch = false;
    bool Transparent = false;
    // Check boxes and speed buttons.
    bool Checked = false;
    int GroupIndex = 0;
    // Group boxes: the controls inside and the font they take when they name none.
    std::vector<TControlDef> Controls;
    std::optional<TFontDef> ChildFont;
    // Charts.
    TColor BackColor = 0x00FFFFFF;
    TAxisDef LeftAxis;
    TAxisDef BottomAxis;
    std::vector<TSeriesDef> Series;
};

struct TTimerDef {
    QString Name;
    int Interval = 0;
    bool Enabled = true;
};

struct TFormDef {
    QString Name;
    QString Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool ToolWindow = false;
    bool SystemMenu = false;
    bool StayOnTop = false;
    std::optional<QPoint> ScreenPosition;
    bool Centred = false;
    std::optional<TFontDef> Font;
    std::optional<TColourDef> Colour;
    std::vector<TControlDef> Controls;
    std::vector<TTimerDef> Timers;
};

// Parses the text of the definition named file; raises EFormDefinition.
TFormDef ParseFormDefinition(const QByteArray& json, const QString& file);
// Reads and parses a definition file or resource (":/forms/Main.json"); raises EFormDefinition.
TFormDef ReadFormDefinition(const QString& file);
