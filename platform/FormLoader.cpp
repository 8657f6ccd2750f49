#include "platform/FormLoader.h"

#include "platform/Chart.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

// Colours are numbers (0x00BBGGRR) or one of the system colour names.
QColor ColourOf(const QJsonValue& value) {
    if (value.isString()) {
        const QString name = value.toString();
        const QPalette palette = QApplication::palette();
        if (name == QLatin1String("clBtnFace")) {
            return palette.color(QPalette::Button);
        }
        if (name == QLatin1String("clActiveCaption")) {
            return palette.color(QPalette::Highlight);
        }
        throw std::runtime_error("Unknown colour name " + name.toStdString());
    }
    return ToQColor(static_cast<TColor>(value.toInteger()));
}

QFont FontOf(const QJsonObject& font, QFont f) {
    f.setFamilies(FontFamilies(font.value("name").toString()));
    f.setPixelSize(font.value("height").toInt(11));
    f.setBold(font.value("bold").toBool(false));
    return f;
}

TColor FontColour(const QJsonObject& font) {
    return static_cast<TColor>(font.value("color").toInteger(0));
}

void ApplyFont(QWidget& widget, const QJsonObject& font) {
    if (font.isEmpty()) {
        return;
    }
    widget.setFont(FontOf(font, widget.font()));
    QPalette p = widget.palette();
    const QColor colour = ToQColor(FontColour(font));
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    widget.setPalette(p);
}

void ApplyColour(QWidget& widget, const QJsonObject& def) {
    if (!def.contains("color")) {
        return;
    }
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, ColourOf(def.value("color")));
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

// An axis of a chart: a fixed range or automatic scaling, label and title fonts, the colour of
// its line and ticks.
void ApplyAxis(TChartAxis& axis, const QJsonObject& def, const QFont& base) {
    if (!def.value("automatic").toBool(true)) {
        axis.SetMinMax(def.value("minimum").toDouble(), def.value("maximum").toDouble());
    }
    if (def.contains("labelsFont")) {
        const QJsonObject font = def.value("labelsFont").toObject();
        axis.SetLabelsFont(FontOf(font, base), FontColour(font));
    }
    if (def.contains("titleFont")) {
        const QJsonObject font = def.value("titleFont").toObject();
        axis.SetTitleFont(FontOf(font, base), FontColour(font));
    }
    if (def.contains("axisColor")) {
        axis.SetAxisColor(static_cast<TColor>(def.value("axisColor").toInteger()));
    }
}

// A chart with its axes and its fast line series.
TChart* CreateChart(const QJsonObject& def, QWidget& holder) {
    auto* chart = new TChart(&holder);
    chart->SetColor(static_cast<TColor>(def.value("color").toInteger(0x00FFFFFF)));
    chart->SetBackColor(static_cast<TColor>(def.value("backColor").toInteger(0x00FFFFFF)));
    ApplyAxis(chart->LeftAxis(), def.value("leftAxis").toObject(), holder.font());
    ApplyAxis(chart->BottomAxis(), def.value("bottomAxis").toObject(), holder.font());
    for (const auto& value : def.value("series").toArray()) {
        const QJsonObject s = value.toObject();
        if (s.value("kind").toString() != QLatin1String("fastLine")) {
            throw std::runtime_error("Unknown series kind " +
                                     s.value("kind").toString().toStdString());
        }
        TFastLineSeries& series = chart->AddSeries();
        series.setObjectName(s.value("name").toString());
        series.SetSeriesColor(static_cast<TColor>(s.value("color").toInteger(0x000000FF)));
        series.SetLineWidth(s.value("lineWidth").toInt(1));
        series.SetPointerVisible(s.value("pointer").toBool(false));
    }
    return chart;
}

TControl* CreateControl(const QJsonObject& def, QWidget& holder) {
    const QString kind = def.value("kind").toString();
    const std::string caption = def.value("caption").toString().toStdString();
    if (kind == QLatin1String("picture")) {
        auto* image = new TImage(&holder);
        image->SetStretch(def.value("stretch").toBool(false));
        image->SetTransparent(def.value("transparent").toBool(false));
        if (def.contains("picture")) {
            image->LoadFromFile(def.value("picture").toString().toStdString());
        }
        return image;
    }
    if (kind == QLatin1String("label")) {
        auto* label = new TLabel(&holder);
        label->setText(QString::fromStdString(caption));
        return label;
    }
    if (kind == QLatin1String("groupBox")) {
        auto* box = new TGroupBox(&holder);
        box->setTitle(QString::fromStdString(caption));
        return box;
    }
    if (kind == QLatin1String("speedButton") || kind == QLatin1String("button")) {
        auto* button = new TSpeedButton(&holder);
        button->SetCaption(caption);
        return button;
    }
    if (kind == QLatin1String("checkBox")) {
        auto* check = new TCheckBox(&holder);
        check->SetCaption(caption);
        check->SetChecked(def.value("checked").toBool(false));
        return check;
    }
    if (kind == QLatin1String("chart")) {
        return CreateChart(def, holder);
    }
    throw std::runtime_error("Unknown control kind " + kind.toStdString());
}

void LoadControls(TForm& form, TWinControl& parent, const QJsonArray& controls,
                  const QJsonObject& inheritedFont) {
    for (const auto& value : controls) {
        const QJsonObject def = value.toObject();
        TControl* control = CreateControl(def, parent.Container());
        QWidget& widget = control->Widget();
        const std::string name = def.value("name").toString().toStdString();
        widget.setObjectName(QString::fromStdString(name));
        control->Tag = def.value("tag").toInt(0);
        control->SetParent(&parent);
        const QJsonObject font =
            def.contains("font") ? def.value("font").toObject() : inheritedFont;
        ApplyFont(widget, font);
        ApplyColour(widget, def);
        control->SetBounds(def.value("left").toInt(), def.value("top").toInt(),
                           def.value("width").toInt(), def.value("height").toInt());
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            label->adjustSize();
        }
        if (auto* button = dynamic_cast<TSpeedButton*>(control)) {
            button->SetGroupIndex(def.value("groupIndex").toInt(0));
        }
        if (!def.value("visible").toBool(true)) {
            widget.hide();
        }
        form.RegisterComponent(name, &widget);
        if (auto* chart = dynamic_cast<TChart*>(control)) {
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                form.RegisterComponent(chart->Series(i).objectName().toStdString(),
                                       &chart->Series(i));
            }
        }
        if (auto* box = dynamic_cast<TGroupBox*>(control)) {
            const QJsonObject childFont =
                def.contains("childFont") ? def.value("childFont").toObject() : font;
            LoadControls(form, *box, def.value("controls").toArray(), childFont);
        }
    }
}

} // namespace

void LoadFormDefinition(TForm& form, const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot open window definition " + resource.toStdString());
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull()) {
        throw std::runtime_error("Bad window definition " + resource.toStdString() + ": " +
                                 error.errorString().toStdString());
    }
    const QJsonObject def = doc.object();
    form.setObjectName(def.value("name").toString());
    form.setWindowTitle(def.value("caption").toString());
    form.setFixedSize(def.value("clientWidth").toInt(), def.value("clientHeight").toInt());

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (def.value("border").toString() == QLatin1String("toolWindow")) {
        flags |= Qt::Tool;
    }
    for (const auto& icon : def.value("borderIcons").toArray()) {
        if (icon.toString() == QLatin1String("systemMenu")) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
    }
    if (def.value("stayOnTop").toBool(false)) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    form.setWindowFlags(flags);

    const QJsonValue position = def.value("position");
    if (position.isObject()) {
        form.SetScreenPosition(QPoint(position.toObject().value("left").toInt(),
                                      position.toObject().value("top").toInt()));
    } else {
        form.SetCentred(position.toString() == QLatin1String("screenCenter"));
    }

    const QJsonObject font = def.value("font").toObject();
    ApplyFont(form, font);
    ApplyColour(form, def);
    LoadControls(form, form, def.value("controls").toArray(), font);

    for (const auto& value : def.value("timers").toArray()) {
        const QJsonObject t = value.toObject();
        auto* timer = new TTimer(&form);
        timer->setObjectName(t.value("name").toString());
        timer->SetInterval(t.value("interval").toInt());
        timer->SetEnabled(t.value("enabled").toBool(true));
        form.RegisterComponent(t.value("name").toString().toStdString(), timer);
    }
}
