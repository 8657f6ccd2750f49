// Window definitions are read strictly: a misspelt, missing or mistyped key or an unknown kind
// stops the load with a message naming the file, the object and the key.
#include "platform/FormDefinition.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace {

// A small valid definition; each case below breaks one thing in it.
const std::string Valid = R"({
  "name": "Small", "caption": "Small window", "clientWidth": 100, "clientHeight": 50,
  "font": {"name": "Arial", "height": 11},
  "controls": [
    {"name": "Box", "kind": "groupBox", "left": 0, "top": 0, "width": 100, "height": 40,
     "caption": "Panel", "color": "clBtnFace",
     "controls": [
       {"name": "Check", "kind": "checkBox", "left": 4, "top": 4, "width": 50, "height": 17,
        "caption": "On", "checked": true}
     ]}
  ],
  "timers": [{"name": "Timer", "interval": 10}]
})";

// Changes the first occurrence of the pattern, so a case needs a pattern that first occurs where
// the change is wanted: "top": 4 hits Check because Box has "top": 0. When the pattern is absent
// the EXPECT records it, and replace then throws std::out_of_range, so a case cannot go on with an
// unbroken definition.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Gives the text of the EFormDefinition raised, or an empty string when the definition is
// accepted. The empty string contains none of the wanted messages, so an accepted definition fails
// its case. An exception of another type passes through and fails the test.
std::string ErrorOf(const std::string& json) {
    try {
        ParseFormDefinition(QByteArray::fromStdString(json), QStringLiteral("Small.json"));
    } catch (const EFormDefinition& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(FormDefinition, ValidDefinitionKeepsEveryValue) {
    const TFormDef def = ParseFormDefinition(QByteArray::fromStdString(Valid), "Small.json");
    EXPECT_EQ(def.ClientWidth, 100);
    ASSERT_EQ(def.Controls.size(), 1u);
    const TControlDef& box = def.Controls[0];
    EXPECT_EQ(box.Kind, TControlKind::GroupBox);
    // Both the colour and its system name may be absent, so each is tested before it is
    // dereferenced; ASSERT ends the test here instead of reading an empty value.
    ASSERT_TRUE(box.Colour && box.Colour->SystemName);
    EXPECT_EQ(*box.Colour->SystemName, "clBtnFace");
    ASSERT_EQ(box.Controls.size(), 1u);
    EXPECT_TRUE(box.Controls[0].Checked);
    EXPECT_EQ(box.Controls[0].Left, 4);
    ASSERT_EQ(def.Timers.size(), 1u);
    EXPECT_EQ(def.Timers[0].Interval, 10);
    // Valid says nothing about this for the timer, so true is the default.
    EXPECT_TRUE(def.Timers[0].Enabled);
}

TEST(FormDefinition, BrokenDefinitionsAreRefusedWithFileObjectAndKey) {
    struct {
        const char* from;
        const char* to;
        const char* message;
    } const cases[] = {
        {R"("left": 4)", R"("lefft": 4)", R"(Small.json, control Check: key "left" is missing)"},
        {R"("checked": true)", R"("checked": true, "lefft": 4)",
         R"(control Check: key "lefft" is not known here)"},
        {R"("checked": true)", R"("checked": "yes")",
         R"(control Check: key "checked" must be true or false)"},
        {R"("top": 4)", R"("top": 4.5)", R"(control Check: key "top" must be a whole number)"},
        {R"("kind": "checkBox")", R"("kind": "checkbox")",
         R"(control Check: key "kind" names no known control kind: checkbox)"},
        {R"("clBtnFace")", R"("clBtnFase")", R"(control Box: key "color" names no known system)"},
        {R"("interval": 10)", R"("intervall": 10)", R"(timer Timer: key "interval" is missing)"},
        {R"("clientHeight": 50)", R"("clientHeight": 50, "colour": 3)",
         R"(Small.json, form Small: key "colour" is not known here)"},
        {R"("height": 11})", R"("height": 11, "italic": true})",
         R"(form Small, font: key "italic" is not known here)"},
        {R"("caption": "On", )", "", R"(control Check: key "caption" is missing)"},
        // A key that only another kind knows.
        {R"("checked": true)", R"("checked": true, "groupIndex": 1)",
         R"(control Check: key "groupIndex" is not known here)"},
    };
    // Each message is looked for as a part of the error, so a case may leave out the file name or
    // the end of the text.
    for (const auto& c : cases) {
        const std::string error = ErrorOf(Replaced(Valid, c.from, c.to));
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "case " << c.to << "\n  error: " << error;
        EXPECT_NE(error.find("Small.json"), std::string::npos) << error;
    }
    // An array around a valid object is still correct JSON, but the top level must be an object.
    // The next line cuts the text inside the caption, after "Small w", so it is not JSON at all
    // and gives the same message.
    EXPECT_NE(ErrorOf("[" + Valid + "]").find("Small.json is no JSON object"), std::string::npos);
    EXPECT_NE(ErrorOf(Valid.substr(0, 40)).find("Small.json is no JSON object"), std::string::npos);
}

TEST(FormDefinition, TheProgramsOwnDefinitionsAreWellFormed) {
    for (const char* name : {"Main.json", "AngDev.json"}) {
        const QString path = QStringLiteral(TERRAIN_FORMS_DIR "/") + QLatin1String(name);
        QFile file(path);
        // Without the ASSERT an unreadable file would reach the parser as empty text, and the
        // failure would not point at the opening.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_NO_THROW(ParseFormDefinition(file.readAll(), path)) << name;
    }
}
