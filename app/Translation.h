// The language the program speaks: the texts of every window in one of DemoLanguages, from the
// translations built into the program (":/i18n/terrain-demo_<code>.qm").
#pragma once

#include <QTranslator>

#include <string_view>

class TTranslation {
  public:
    // Installs the translation of the language code into the application object, which must
    // exist, for as long as this object lives. Raises std::invalid_argument for a code that is
    // not one of DemoLanguages and std::runtime_error when its translation cannot be read.
    explicit TTranslation(std::string_view code);
    ~TTranslation();
    TTranslation(const TTranslation&) = delete;
    TTranslation& operator=(const TTranslation&) = delete;

  private:
    QTranslator FTranslator;
};
