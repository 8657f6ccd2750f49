// Font faces: the face a window definition names, then the faces this system has with
// Cyrillic glyphs and narrow metrics, in order of preference.
#pragma once

#include <QStringList>

inline QStringList FontFamilies(const QString& face) {
    QStringList families;
    if (!face.isEmpty()) {
        families << face;
    }
    families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    return families;
}
