/*
 * Shows the navigator's settings as rows of a table and applies edits one at a time. A field that
 * ends its editing goes to Commit, which parses the text, checks the range, sets the value in a
 * copy of the current parameters and passes that to Apply. Apply calls the owner's FApply, then
 * Refresh reads the fields back through FCurrent. A refused value marks its row until the next
 * Refresh.
 */
#include "app/fixquality/NavSettingsWindow.h"
#include "app/fixquality/CoreNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {
constexpr int FieldWidth = 90;
const QColor RefusedBase(0xFF, 0xD8, 0xD8);
const QColor RefusedText(0xB0, 0x00, 0x00);

bool Whole(const TNavSetting& setting) {
    return setting.Whole != nullptr;
}

// Six significant digits at most for a setting that is not whole: 1234567 reads 1.23457e+06.
QString Number(const TNavSetting& setting, double value) {
    return Whole(setting) ? QString::number(static_cast<qlonglong>(std::llround(value)))
                          : QString::number(value, 'g', 6);
}

// The number typed, with a point or a comma before its decimals; a whole one for a setting
// that counts.
std::optional<double> Parse(const TNavSetting& setting, QString text) {
    // Makes "0,5" read as 0.5, and "1,000" as 1, not a thousand. For a whole setting "1,5" becomes
    // "1.5", which toLongLong turns down. The text is a copy, so the caller can still quote what
    // was typed.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const QLocale c = QLocale::c();
    const double value =
        Whole(setting) ? static_cast<double>(c.toLongLong(text, &ok)) : c.toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QLabel* HeaderLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

QString TNavSettingsWindow::RangeText(const TNavSetting& setting) {
    // A round bracket marks an end that is itself excluded: above 0 and up to 10 reads (0, 10].
    return (setting.AboveLeast ? QStringLiteral("(") : QStringLiteral("[")) +
           Number(setting, setting.Least) + QStringLiteral(", ") + Number(setting, setting.Most) +
           (setting.BelowMost ? QStringLiteral(")") : QStringLiteral("]"));
}

QString TNavSettingsWindow::ValueText(const TNavSetting& setting, double value) {
    return Number(setting, value);
}

TNavSettingsWindow::TNavSettingsWindow(TCurrent current, TApply apply, QWidget* parent)
    : QWidget(parent, Qt::Tool), FCurrent(std::move(current)), FApply(std::move(apply)),
      FStatus(new QLabel(this)), FDefaults(new QPushButton(tr("&Defaults"), this)) {
    setWindowTitle(tr("Navigator settings"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    const QString headers[] = {tr("Setting"), tr("Value"), tr("Range"), tr("Unit"), tr("Meaning")};
    for (int column = 0; column < 5; ++column) {
        grid->addWidget(HeaderLabel(headers[column], this), 0, column);
    }
    for (const TNavSetting& setting : NavSettings()) {
        // Grid row 0 holds the headers, so the setting at index 0 goes to row 1.
        const int row = static_cast<int>(FRows.size()) + 1;
        auto* field = new QLineEdit(this);
        field->setFixedWidth(FieldWidth);
        field->setObjectName(QString::fromUtf8(setting.Name));
        // The connection keeps an index because push_back may move the rows in memory.
        const std::size_t index = FRows.size();
        connect(field, &QLineEdit::editingFinished, this, [this, index] { Commit(index); });
        grid->addWidget(new QLabel(QString::fromUtf8(setting.Name), this), row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(new QLabel(RangeText(setting), this), row, 2);
        grid->addWidget(new QLabel(NavSettingUnitText(setting), this), row, 3);
        grid->addWidget(new QLabel(NavSettingWhatText(setting), this), row, 4);
        // The row keeps the setting's address, so the elements of NavSettings must outlive the
        // window.
        FRows.push_back(TRow{&setting, field});
    }
    grid->setColumnStretch(4, 1);

    FStatus->setWordWrap(true);
    connect(FDefaults, &QPushButton::clicked, this, [this] {
        Apply(TNavParams{});
        FStatus->setText(tr("The default settings are applied, the belief kept."));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FStatus, 1);
    buttons->addWidget(FDefaults);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    Refresh();
}

// The parameters may have changed while the window was hidden, so each showing reads them afresh
// and drops old refusals.
void TNavSettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
    FStatus->setPalette(palette());
    FStatus->setText(tr("A value typed applies with Enter; the navigator keeps its belief."));
}

// Overwrites all fields, including text typed but not yet committed. setText does not emit
// editingFinished, so this sets off no Commit.
void TNavSettingsWindow::Refresh() {
    const TNavParams params = FCurrent();
    for (TRow& row : FRows) {
        row.Refused = false;
        row.Field->setPalette(palette());
        row.Field->setText(ValueText(*row.Setting, SettingValue(params, *row.Setting)));
    }
}

QString TNavSettingsWindow::Status() const {
    return FStatus->text();
}

// Leaves the refused text in the field to be corrected. Base colours the field's background,
// WindowText the label's writing.
void TNavSettingsWindow::MarkRefused(std::size_t i, const QString& why) {
    TRow& row = FRows[i];
    row.Refused = true;
    QPalette marked = palette();
    marked.setColor(QPalette::Base, RefusedBase);
    row.Field->setPalette(marked);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, RefusedText);
    FStatus->setPalette(red);
    FStatus->setText(why);
}

// If FApply throws, Refresh is not reached, and the typed text is still there for Commit to mark
// as refused.
void TNavSettingsWindow::Apply(const TNavParams& params) {
    FApply(params);
    Refresh();
    FStatus->setPalette(palette());
}

void TNavSettingsWindow::Commit(std::size_t i) {
    const TNavSetting& setting = *FRows[i].Setting;
    const QString name = QString::fromUtf8(setting.Name);
    const QString typed = FRows[i].Field->text().trimmed();
    const std::optional<double> value = Parse(setting, typed);
    if (!value) {
        MarkRefused(i, Whole(setting)
                           ? tr("Refused: %1 takes a whole number, not “%2”.").arg(name, typed)
                           : tr("Refused: %1 takes a number, not “%2”.").arg(name, typed));
        return;
    }
    if (!InRange(setting, *value)) {
        MarkRefused(i,
                    tr("Refused: %1 = %2 lies outside %3.").arg(name, typed, RangeText(setting)));
        return;
    }
    TNavParams params = FCurrent();
    // Enter on an unchanged value ends here, and the navigator is not given the same parameters
    // again.
    if (*value == SettingValue(params, setting)) {
        if (FRows[i].Refused) { // the value in force typed again: nothing changes
            Refresh();
        }
        return;
    }
    // Changes only the local copy, so the other settings go along at their current values and a
    // refusal just discards it.
    SetSetting(params, setting, *value);
    // A value within its own range can still clash with another setting, which FApply reports as
    // invalid_argument; other exceptions pass through.
    try {
        Apply(params);
    } catch (const std::invalid_argument&) {
        MarkRefused(i,
                    tr("Refused: %1 = %2 does not go with the other settings.").arg(name, typed));
        return;
    }
    // Quotes the value as the field now shows it: "0,50" typed reads 0.5.
    FStatus->setText(
        tr("%1 = %2 is applied, the belief kept.").arg(name, ValueText(setting, *value)));
}
