// The navigator's settings, a small window of their own opened from the navigator view (the
// fix-quality window never takes the keyboard): each setting's name, its value in a field, its
// range, unit and meaning. A value typed is applied when Enter is pressed or the field is left:
// once it is a number (a whole one for a setting that counts) within the setting's range and the
// navigator takes it together with the others, it reaches the running navigator at once, its
// belief kept; otherwise the field is marked refused, the line below says why and nothing
// changes.
#pragma once

#include "navigation/NavParams.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class TNavSettingsWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TNavSettingsWindow)

  public:
    // The settings in force.
    using TCurrent = std::function<TNavParams()>;
    // Applies settings; raises std::invalid_argument for settings the navigator refuses.
    using TApply = std::function<void(const TNavParams&)>;

    // A window of parent's (a tool window above it).
    TNavSettingsWindow(TCurrent current, TApply apply, QWidget* parent);

    // Every field shows the value in force again, none marked refused.
    void Refresh();

    // The field of the setting at index i of NavSettings().
    QLineEdit* Field(std::size_t i) const { return FRows[i].Field; }
    bool Refused(std::size_t i) const { return FRows[i].Refused; }
    QPushButton* DefaultsButton() const { return FDefaults; }
    // What became of the last change.
    QString Status() const;

    // The range of a setting as the window writes it: "(0, 0.5)", "[1, 100]".
    static QString RangeText(const TNavSetting& setting);
    // The value of a setting as its field shows it.
    static QString ValueText(const TNavSetting& setting, double value);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct TRow {
        const TNavSetting* Setting;
        QLineEdit* Field;
        bool Refused = false;
    };

    // The field of row i was left or Enter pressed in it.
    void Commit(std::size_t i);
    void MarkRefused(std::size_t i, const QString& why);
    void Apply(const TNavParams& params);

    TCurrent FCurrent;
    TApply FApply;
    std::vector<TRow> FRows;
    QLabel* FStatus;
    QPushButton* FDefaults;
};
