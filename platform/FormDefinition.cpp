/*
 * Turns the JSON text of a window definition into plain records and stops at the first mistake
 * with an exception. ParseFormDefinition wraps the top object in a TObjectReader, and the helpers
 * below it do the same for each nested font, axis, control, series and timer. A reader remembers
 * which keys were read, so the order is fixed: read what applies to the object, then call Done(),
 * which refuses the rest. Group boxes make the control functions recursive. No widget is created
 * here; the records are the whole result.
 */
#include "platform/FormDefinition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <set>
#include <string>

namespace {

// Reads one JSON object's keys, each at most once, checking types; Done() then refuses every
// key that nothing asked for.
class TObjectReader {
  public:
    TObjectReader(const QJsonObject& object, QString where, const QString& file)
        : FObject(object), FWhere(std::move(where)), FFile(file) {}

    // Where() and File() let nested readers build their own error position from that of their
    // owner.
    const QString& Where() const { return FWhere; }
    const QString& File() const { return FFile; }
    bool Has(const char* key) const { return FObject.contains(QLatin1String(key)); }
    bool IsText(const char* key) const { return FObject.value(QLatin1String(key)).isString(); }

    // Without a fallback the key is required. With one it may be absent, but a value that is
    // present is still checked and never replaced by the fallback.
    int Int(const char* key) { return Integer(Required(key), key); }
    int Int(const char* key, int fallback) {
        return Has(key) ? Integer(Required(key), key) : fallback;
    }
    double Double(const char* key, double fallback) {
        if (!Has(key)) {
            return fallback;
        }
        const QJsonValue v = Required(key);
        if (!v.isDouble()) {
            Fail(key, "must be a number");
        }
        return v.toDouble();
    }
    bool Bool(const char* key, bool fallback) {
        if (!Has(key)) {
            return fallback;
        }
        const QJsonValue v = Required(key);
        if (!v.isBool()) {
            Fail(key, "must be true or false");
        }
        return v.toBool();
    }
    QString String(const char* key) {
        const QJsonValue v = Required(key);
        if (!v.isString()) {
            Fail(key, "must be a text");
        }
        return v.toString();
    }
    QString String(const char* key, const QString& fallback) {
        return Has(key) ? String(key) : fallback;
    }
    QJsonObject Object(const char* key) {
        const QJsonValue v = Required(key);
        if (!v.isObject()) {
            Fail(key, "must be an object");
        }
        return v.toObject();
    }
    // A missing list reads as an empty one, so callers can loop over the result without asking
    // Has() first.
    QJsonArray Array(const char* key) {
        if (!Has(key)) {
            return {};
        }
        const QJsonValue v = Required(key);
        if (!v.isArray()) {
            Fail(key, "must be a list");
        }
        return v.toArray();
    }
    // Goes through Int, so the JSON holds a plain whole number: 255 is 0x000000FF, which is red in
    // the 0x00BBGGRR layout.
    TColor Colour(const char* key, TColor fallback) {
        return Has(key) ? static_cast<TColor>(Int(key)) : fallback;
    }

    // Refuses the keys that were not read.
    void Done() const {
        // Has() and IsText() do not count as reading. A key that is known but does not apply in
        // the present case is therefore refused like a misspelt one.
        for (auto it = FObject.begin(); it != FObject.end(); ++it) {
            if (FUsed.count(it.key()) == 0) {
                Fail(it.key().toStdString().c_str(), "is not known here");
            }
        }
    }

    // A control named Go without its left edge gives: Window definition :/forms/Main.json, control
    // Go: key "left" is missing.
    [[noreturn]] void Fail(const char* key, const char* what) const {
        throw EFormDefinition("Window definition " + FFile.toStdString() + ", " +
                              FWhere.toStdString() + ": key \"" + key + "\" " + what);
    }

  private:
    // The getters all fetch their value here, because this is where a key is marked as read. A new
    // getter that bypassed it would make Done() refuse its key.
    QJsonValue Required(const char* key) {
        if (!Has(key)) {
            Fail(key, "is missing");
        }
        FUsed.insert(QLatin1String(key));
        return FObject.value(QLatin1String(key));
    }
    int Integer(const QJsonValue& v, const char* key) const {
        // JSON numbers arrive as doubles: 2.0 passes as 2, while 2.5 and 2147483648 are refused.
        // The range check must come before the cast, which is undefined for values an int cannot
        // hold. The limit is symmetric, so -2147483648 is refused as well.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0) {
            Fail(key, "must be a whole number");
        }
        return static_cast<int>(d);
    }

    // Held by value, so a reader can be built from the temporary object that Object() returns.
    QJsonObject FObject;
    QString FWhere;
    QString FFile;
    std::set<QString> FUsed;
};

// Extends the error position by one step, as in "control Plot, leftAxis, labelsFont". The new
// reader has its own set of read keys and needs its own Done().
TObjectReader Nested(const TObjectReader& parent, const QJsonObject& object, const char* key) {
    return TObjectReader(object, parent.Where() + ", " + QLatin1String(key), parent.File());
}

// Only the name is required; the other values fall back to the defaults of TFontDef, which are
// height 11, not bold and colour 0.
TFontDef FontOf(TObjectReader& owner, const char* key) {
    TObjectReader r = Nested(owner, owner.Object(key), key);
    TFontDef font;
    font.Name = r.String("name");
    font.Height = r.Int("height", font.Height);
    font.Bold = r.Bool("bold", font.Bold);
    font.Color = r.Colour("color", font.Color);
    r.Done();
    return font;
}

std::optional<TFontDef> OptionalFont(TObjectReader& owner, const char* key) {
    return owner.Has(key) ? std::optional<TFontDef>(FontOf(owner, key)) : std::nullopt;
}

// The system colours a definition may name.
std::optional<TColourDef> OptionalColour(TObjectReader& r, const char* key) {
    // An absent colour stays distinct from 0, which is black, so the loader can leave the widget's
    // own colour in place.
    if (!r.Has(key)) {
        return std::nullopt;
    }
    TColourDef colour;
    // The JSON type decides: a text is taken as a system colour name, anything else must pass as a
    // whole number.
    if (!r.IsText(key)) {
        colour.Value = r.Colour(key, 0);
        return colour;
    }
    const QString name = r.String(key);
    // ColourOf in the loader tells just these two names apart, so a name added here needs a branch
    // there too.
    if (name != QLatin1String("clBtnFace") && name != QLatin1String("clActiveCaption")) {
        r.Fail(key, "names no known system colour");
    }
    colour.SystemName = name;
    return colour;
}

TAxisDef AxisOf(TObjectReader& owner, const char* key) {
    TAxisDef axis;
    if (!owner.Has(key)) {
        return axis;
    }
    TObjectReader r = Nested(owner, owner.Object(key), key);
    axis.Automatic = r.Bool("automatic", true);
    // The limits are read only for a fixed axis. Giving minimum or maximum with automatic scaling
    // therefore ends in an error from Done().
    if (!axis.Automatic) {
        axis.Minimum = r.Double("minimum", 0);
        axis.Maximum = r.Double("maximum", 0);
    }
    axis.LabelsFont = OptionalFont(r, "labelsFont");
    axis.TitleFont = OptionalFont(r, "titleFont");
    if (r.Has("axisColor")) {
        axis.AxisColor = r.Colour("axisColor", 0);
    }
    if (r.Has("innerTicks")) {
        TObjectReader ticks = Nested(r, r.Object("innerTicks"), "innerTicks");
        const bool visible = ticks.Bool("visible", true);
        // Read even when the ticks are hidden, so that a color key beside "visible": false still
        // counts as known.
        const TColor colour = ticks.Colour("color", 0);
        if (visible) {
            axis.InnerTicks = colour;
        }
        ticks.Done();
    }
    r.Done();
    return axis;
}

// Maps the kind's text to the enum. A new kind needs an entry in this table, a case in ControlOf
// for its keys and a case in the loader's CreateControl.
TControlKind KindOf(TObjectReader& r) {
    static const std::pair<const char*, TControlKind> kinds[] = {
        {"picture", TControlKind::Picture},   {"label", TControlKind::Label},
        {"groupBox", TControlKind::GroupBox}, {"speedButton", TControlKind::SpeedButton},
        {"button", TControlKind::Button},     {"checkBox", TControlKind::CheckBox},
        {"chart", TControlKind::Chart},
    };
    const QString kind = r.String("kind");
    for (const auto& [name, value] : kinds) {
        if (kind == QLatin1String(name)) {
            return value;
        }
    }
    r.Fail("kind", ("names no known control kind: " + kind.toStdString()).c_str());
}

// Declared ahead because ControlsOf and ControlOf call each other for nested group boxes.
TControlDef ControlOf(const QJsonValue& value, const QString& file, const QString& parent);

std::vector<TControlDef> ControlsOf(TObjectReader& r, const QString& file) {
    std::vector<TControlDef> controls;
    for (const auto& value : r.Array("controls")) {
        // The owner's position goes along for the one error that arises before the control has a
        // reader of its own.
        controls.push_back(ControlOf(value, file, r.Where()));
    }
    return controls;
}

TControlDef ControlOf(const QJsonValue& value, const QString& file, const QString& parent) {
    if (!value.isObject()) {
        throw EFormDefinition("Window definition " + file.toStdString() + ", " +
                              parent.toStdString() + ": a control is not an object");
    }
    const QJsonObject object = value.toObject();
    // Looked up before the reader exists, so that errors can name the control. If the name is
    // missing or not a text, the position reads "control ?" and the required read of the name
    // below raises the error.
    const QString name = object.value(QLatin1String("name")).toString();
    TObjectReader r(object,
                    QLatin1String("control ") + (name.isEmpty() ? QLatin1String("?") : name), file);
    TControlDef c;
    c.Name = r.String("name");
    c.Kind = KindOf(r);
    c.Left = r.Int("left");
    c.Top = r.Int("top");
    c.Width = r.Int("width");
    c.Height = r.Int("height");
    c.Tag = r.Int("tag", 0);
    c.Visible = r.Bool("visible", true);
    c.Font = OptionalFont(r, "font");
    // The keys above are common to all kinds; those below are read for their own kind alone. A
    // "checked" key on a label is thus left unread and refused by Done().
    switch (c.Kind) {
    case TControlKind::Picture:
        // A picture control may come without a picture; the field then stays empty and the loader
        // loads nothing.
        if (r.Has("picture")) {
            c.Picture = r.String("picture");
        }
        c.Stretch = r.Bool("stretch", false);
        c.Transparent = r.Bool("transparent", false);
        c.Colour = OptionalColour(r, "color");
        break;
    case TControlKind::Label:
        c.Caption = r.String("caption");
        c.Colour = OptionalColour(r, "color");
        break;
    case TControlKind::GroupBox:
        c.Caption = r.String("caption");
        c.Colour = OptionalColour(r, "color");
        // Kept apart from the box's own font: this one is for the controls inside, and the loader
        // falls back to the box's font when it is absent.
        c.ChildFont = OptionalFont(r, "childFont");
        c.Controls = ControlsOf(r, file);
        break;
    case TControlKind::SpeedButton:
    case TControlKind::Button:
        c.Caption = r.String("caption");
        c.GroupIndex = r.Int("groupIndex", 0);
        break;
    case TControlKind::CheckBox:
        c.Caption = r.String("caption");
        c.Checked = r.Bool("checked", false);
        break;
    case TControlKind::Chart:
        // A chart takes its colour as a number only, since the loader reads just Value for it. A
        // system colour name fails here as not being a whole number.
        if (r.Has("color")) {
            c.Colour = TColourDef{std::nullopt, r.Colour("color", 0)};
        }
        c.BackColor = r.Colour("backColor", 0x00FFFFFF);
        c.LeftAxis = AxisOf(r, "leftAxis");
        c.BottomAxis = AxisOf(r, "bottomAxis");
        for (const auto& s : r.Array("series")) {
            // An entry that is not an object converts to an empty one, so it is refused for its
            // missing kind.
            TObjectReader sr(s.toObject(), r.Where() + QLatin1String(", series"), file);
            if (sr.String("kind") != QLatin1String("fastLine")) {
                sr.Fail("kind", "names no known series kind");
            }
            TSeriesDef series;
            series.Name = sr.String("name");
            series.Color = sr.Colour("color", series.Color);
            series.LineWidth = sr.Int("lineWidth", series.LineWidth);
            series.Pointer = sr.Bool("pointer", series.Pointer);
            sr.Done();
            c.Series.push_back(series);
        }
        break;
    }
    // Must follow the switch, or the keys read there would be reported as unknown.
    r.Done();
    return c;
}

TTimerDef TimerOf(const QJsonValue& value, const QString& file) {
    const QJsonObject object = value.toObject();
    // As with series, an entry that is not an object becomes empty here and fails on the required
    // name.
    TObjectReader r(object,
                    QLatin1String("timer ") + object.value(QLatin1String("name")).toString(), file);
    TTimerDef t;
    t.Name = r.String("name");
    t.Interval = r.Int("interval");
    t.Enabled = r.Bool("enabled", true);
    r.Done();
    return t;
}

} // namespace

TFormDef ParseFormDefinition(const QByteArray& json, const QString& file) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A valid document whose top level is a list is refused as well, since the form's keys need an
    // object.
    if (doc.isNull() || !doc.isObject()) {
        throw EFormDefinition("Window definition " + file.toStdString() +
                              " is no JSON object: " + error.errorString().toStdString());
    }
    const QJsonObject object = doc.object();
    TObjectReader r(object, QLatin1String("form ") + object.value(QLatin1String("name")).toString(),
                    file);
    TFormDef f;
    f.Name = r.String("name");
    f.Caption = r.String("caption");
    f.ClientWidth = r.Int("clientWidth");
    f.ClientHeight = r.Int("clientHeight");
    const QString border = r.String("border", QStringLiteral("single"));
    if (border != QLatin1String("single") && border != QLatin1String("toolWindow")) {
        r.Fail("border", "names no known border");
    }
    f.ToolWindow = border == QLatin1String("toolWindow");
    // The one icon known is the system menu; a missing or empty list leaves SystemMenu false.
    for (const auto& icon : r.Array("borderIcons")) {
        if (icon.toString() != QLatin1String("systemMenu")) {
            r.Fail("borderIcons", "names no known border icon");
        }
        f.SystemMenu = true;
    }
    f.StayOnTop = r.Bool("stayOnTop", false);
    if (r.Has("position")) {
        // An object gives fixed coordinates, the text screenCenter asks for centring, and no key
        // leaves both fields at their defaults. ScreenPosition and Centred are therefore never
        // both set.
        if (!r.IsText("position")) {
            TObjectReader p = Nested(r, r.Object("position"), "position");
            f.ScreenPosition = QPoint(p.Int("left"), p.Int("top"));
            p.Done();
        } else if (r.String("position") == QLatin1String("screenCenter")) {
            f.Centred = true;
        } else {
            r.Fail("position", "names no known position");
        }
    }
    f.Font = OptionalFont(r, "font");
    f.Colour = OptionalColour(r, "color");
    f.Controls = ControlsOf(r, file);
    for (const auto& value : r.Array("timers")) {
        f.Timers.push_back(TimerOf(value, file));
    }
    // Comes after the controls and timers have been read, because their two lists are keys of the
    // form as well.
    r.Done();
    return f;
}

TFormDef ReadFormDefinition(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw EFormDefinition("Cannot open window definition " + file.toStdString() + ": " +
                              in.errorString().toStdString());
    }
    // The path is passed on only to name the source in error messages.
    return ParseFormDefinition(in.readAll(), file);
}
