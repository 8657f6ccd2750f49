/*
 * Puts the core's English names into the program's language, each looked up with a type's name as
 * the translation context; a name that has no translation comes back as it is.
 */
#include "app/fixquality/CoreNames.h"

#include <QCoreApplication>

#include <string>
#include <string_view>

namespace {
// Looked up under the name of the core's type.
QString Translated(const char* type, std::string_view name) {
    // translate needs a null-terminated string, which a string_view does not promise.
    const std::string source(name);
    return QCoreApplication::translate(type, source.c_str());
}
} // namespace

QString FixClassText(TFixClass c) {
    return Translated("TFixClass", FixClassName(c));
}

QString NavStateText(TNavState s) {
    return Translated("TNavState", NavStateName(s));
}

QString RefusalText(TRefusal r) {
    return Translated("TRefusal", RefusalName(r));
}

QString NavSettingUnitText(const TNavSetting& setting) {
    return Translated("TNavSetting", setting.Unit);
}

QString NavSettingWhatText(const TNavSetting& setting) {
    return Translated("TNavSetting", setting.What);
}
