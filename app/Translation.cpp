/*
 * Ties a built-in translation to an object's lifetime: the constructor loads and installs it, the
 * destructor takes it out of the application again.
 */
#include "app/Translation.h"

#include "app/Languages.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>
#include <string>

TTranslation::TTranslation(std::string_view code) {
    // Checked first, so that an unlisted code raises invalid_argument and not the error of a
    // translation that cannot be read.
    if (std::find(DemoLanguages.begin(), DemoLanguages.end(), code) == DemoLanguages.end()) {
        throw std::invalid_argument("No translation for the language '" + std::string(code) + "'");
    }
    const QString file =
        QStringLiteral(":/i18n/terrain-demo_%1.qm")
            .arg(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    if (!FTranslator.load(file) || !QCoreApplication::installTranslator(&FTranslator)) {
        throw std::runtime_error("Cannot read the translation " + file.toStdString());
    }
}

TTranslation::~TTranslation() {
    QCoreApplication::removeTranslator(&FTranslator);
}
