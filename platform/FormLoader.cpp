/*
 * Turns the parsed records of a window definition into live Qt objects attached to a form. The
 * window's own settings come first, then its controls, walked recursively through group boxes, and
 * last its timers. Fonts pass down the recursion for controls that name none. Controls, chart
 * series and timers are all registered with the form by name, which is how FindComponent reaches
 * them later.
 */
#include "platform/FormLoader.h"

#include "platform/Chart.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/FormDefinition.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"

#include <QApplication>

#include <stdexcept>

namespace {

// Colours are numbers (0x00BBGGRR) or one of the system colour names.
QColor ColourOf(const TColourDef& colour) {
    // Every system name other than clBtnFace gets the highlight colour.
    if (colour.SystemName) {
        const QPalette palette = QApplication::palette();
        return *colour.SystemName == QLatin1String("clBtnFace")
                   ? palette.color(QPalette::Button)
                   : palette.color(QPalette::Highlight);
    }
    return ToQColor(colour.Value);
}

// The font comes in by value as a base: family list, pixel size and weight are replaced, while its
// other attributes carry over.
QFont FontOf(const TFontDef& def, QFont f) {
    f.setFamilies(FontFamilies(def.Name));
    f.setPixelSize(def.Height);
    f.setBold(def.Bold);
    return f;
}

void ApplyFont(QWidget& widget, const std::optional<TFontDef>& font) {
    if (!font) {
        return;
    }
    widget.setFont(FontOf(*font, widget.font()));
    QPalette p = widget.palette();
    const QColor colour = ToQColor(font->Color);
    // Widgets draw their text with different palette roles, so the colour is set for all three.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    widget.setPalette(p);
}

void ApplyColour(QWidget& widget, const std::optional<TColourDef>& colour) {
    if (!colour) {
        return;
    }
    // Starting from the widget's current palette keeps the text colours ApplyFont has just set
    // there.
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, ColourOf(*colour));
    widget.setPalette(p);
    // Without this a child widget would not paint the Window colour and its parent would show
    // through.
    widget.setAutoFillBackground(true);
}

// An axis of a chart: a fixed range or automatic scaling, label and title fonts, the colour of
// its line and ticks, and its inner ticks.
void ApplyAxis(TChartAxis& axis, const TAxisDef& def, const QFont& base) {
    // For an automatic axis Minimum and Maximum are ignored.
    if (!def.Automatic) {
        axis.SetMinMax(def.Minimum, def.Maximum);
    }
    if (def.LabelsFont) {
        axis.SetLabelsFont(FontOf(*def.LabelsFont, base), def.LabelsFont->Color);
    }
    if (def.TitleFont) {
        axis.SetTitleFont(FontOf(*def.TitleFont, base), def.TitleFont->Color);
    }
    if (def.AxisColor) {
        axis.SetAxisColor(*def.AxisColor);
    }
    if (def.InnerTicks) {
        axis.SetInnerTicks(true, *def.InnerTicks);
    }
}

// A chart with its axes and its fast line series.
TChart* CreateChart(const TControlDef& def, QWidget& holder) {
    auto* chart = new TChart(&holder);
    chart->SetColor(def.Colour ? def.Colour->Value : 0x00FFFFFF);
    chart->SetBackColor(def.BackColor);
    ApplyAxis(chart->LeftAxis(), def.LeftAxis, holder.font());
    ApplyAxis(chart->BottomAxis(), def.BottomAxis, holder.font());
    for (const TSeriesDef& s : def.Series) {
        TFastLineSeries& series = chart->AddSeries();
        // LoadControls reads this name back to register the series with the form.
        series.setObjectName(s.Name);
        series.SetSeriesColor(s.Color);
        series.SetLineWidth(s.LineWidth);
        series.SetPointerVisible(s.Pointer);
    }
    return chart;
}

// Sets only what is particular to the kind; name, tag, parent, font, colour and bounds are common
// to all kinds and are left to LoadControls.
TControl* CreateControl(const TForm& form, const TControlDef& def, QWidget& holder) {
    const QString text = form.Translate(def.Caption.toStdString());
    const std::string caption = text.toStdString();
    switch (def.Kind) {
    case TControlKind::Picture: {
        auto* image = new TImage(&holder);
        image->SetStretch(def.Stretch);
        image->SetTransparent(def.Transparent);
        if (def.Picture) {
            image->LoadFromFile(def.Picture->toStdString());
        }
        return image;
    }
    case TControlKind::Label: {
        auto* label = new TLabel(&holder);
        label->setText(text);
        return label;
    }
    case TControlKind::GroupBox: {
        auto* box = new TGroupBox(&holder);
        box->setTitle(text);
        return box;
    }
    case TControlKind::SpeedButton:
    // Both button kinds become a TSpeedButton.
    case TControlKind::Button: {
        auto* button = new TSpeedButton(&holder);
        button->SetCaption(caption);
        return button;
    }
    case TControlKind::CheckBox: {
        auto* check = new TCheckBox(&holder);
        check->SetCaption(caption);
        check->SetChecked(def.Checked);
        return check;
    }
    case TControlKind::Chart:
        return CreateChart(def, holder);
    }
    // Reached only when Kind holds a value outside the cases above.
    throw std::logic_error("Unhandled control kind");
}

// Handles one level of the control tree and calls itself for the contents of each group box.
// Controls are created in the order of the definition, which decides their order in the parent's
// lists.
void LoadControls(TForm& form, TWinControl& parent, const std::vector<TControlDef>& controls,
                  const std::optional<TFontDef>& inheritedFont) {
    for (const TControlDef& def : controls) {
        TControl* control = CreateControl(form, def, parent.Container());
        QWidget& widget = control->Widget();
        widget.setObjectName(def.Name);
        control->Tag = def.Tag;
        control->SetParent(&parent);
        // The control's own font wins over the inherited one; with neither, ApplyFont changes
        // nothing.
        const std::optional<TFontDef>& font = def.Font ? def.Font : inheritedFont;
        ApplyFont(widget, font);
        ApplyColour(widget, def.Colour);
        control->SetBounds(def.Left, def.Top, def.Width, def.Height);
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            // A label keeps its Left and Top but takes its size from its text, overriding the
            // Width and Height just set. The font must already be applied, or the size would be
            // measured with the wrong one.
            label->adjustSize();
        }
        if (auto* button = dynamic_cast<TSpeedButton*>(control)) {
            button->SetGroupIndex(def.GroupIndex);
        }
        if (!def.Visible) {
            // Qt shows child widgets along with their window unless they were hidden explicitly.
            widget.hide();
        }
        // A name used twice replaces the earlier entry, so names should be unique across the whole
        // window, group boxes and series included.
        form.RegisterComponent(def.Name.toStdString(), &widget);
        if (auto* chart = dynamic_cast<TChart*>(control)) {
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                form.RegisterComponent(chart->Series(i).objectName().toStdString(),
                                       &chart->Series(i));
            }
        }
        if (auto* box = dynamic_cast<TGroupBox*>(control)) {
            // ChildFont comes first, then the font the box itself uses. For example, in a box with
            // a 13-pixel Font and no ChildFont, a label naming no font gets 13 pixels; with a
            // 9-pixel ChildFont it gets 9.
            LoadControls(form, *box, def.Controls, def.ChildFont ? def.ChildFont : font);
        }
    }
}

} // namespace

void LoadFormDefinition(TForm& form, const QString& resource) {
    // Parsing comes before any change, so a definition that is refused leaves the form untouched.
    const TFormDef def = ReadFormDefinition(resource);
    // The name must be set before the first Translate call, which uses it as the translation
    // context.
    form.setObjectName(def.Name);
    form.setWindowTitle(form.Translate(def.Caption.toStdString()));
    form.setFixedSize(def.ClientWidth, def.ClientHeight);

    // CustomizeWindowHint turns off the default decorations, so the window gets only the ones
    // listed here; the close button comes with SystemMenu alone.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (def.ToolWindow) {
        flags |= Qt::Tool;
    }
    if (def.SystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (def.StayOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    form.setWindowFlags(flags);

    // A given position takes precedence: Centred is then not passed on, and the form keeps its
    // default of not centred. The move itself waits for the first show.
    if (def.ScreenPosition) {
        form.SetScreenPosition(*def.ScreenPosition);
    } else {
        form.SetCentred(def.Centred);
    }

    ApplyFont(form, def.Font);
    ApplyColour(form, def.Colour);
    // The window's font is handed down explicitly so that controls naming none also receive its
    // colour.
    LoadControls(form, form, def.Controls, def.Font);

    for (const TTimerDef& t : def.Timers) {
        auto* timer = new TTimer(&form);
        timer->setObjectName(t.Name);
        // The interval is in place before the timer can be enabled.
        timer->SetInterval(t.Interval);
        timer->SetEnabled(t.Enabled);
        form.RegisterComponent(t.Name.toStdString(), timer);
    }
}
