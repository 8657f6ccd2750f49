// The navigator on screen, a part of the fix-quality window: the choice to steer by it, the map
// under its estimate with its belief shaded, the estimate and the true probe marked, its state,
// the reason of its last refusal and the figures of this run, then its model: the wind's and the
// sensor's modes as its belief holds them, the mass elsewhere, the protection radius against the
// alert limit and whether the estimate is accepted. A button opens the window of its settings.
// It reads what it shows from its source on a timer while it is visible, never from the tick.
#pragma once

#include "app/fixquality/NavSettingsWindow.h"
#include "app/main/NavigatorShown.h"
#include "navigation/Navigator.h"
#include "terrain/PositionFix.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;

class TNavigatorView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TNavigatorView)

  public:
    using TSource = std::function<TNavigatorShown()>;
    using TChoice = std::function<void(bool)>;

    // maps: in walk order, rectangles and rasters (owned elsewhere, alive while shown);
    // steering: the choice's state at the start; onChoice: told when the check box changes it.
    TNavigatorView(std::vector<TMapSite> maps, TSource source, bool steering, TChoice onChoice,
                   QWidget* parent);

    // Map cells of width / (the widest map's side) pixels square.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Reads the source again and repaints.
    void Refresh();
    void SetSteering(bool on);
    // Where the settings window reads the settings in force and applies new ones; until this is
    // called the settings button is disabled.
    void SetSettings(TNavSettingsWindow::TCurrent current, TNavSettingsWindow::TApply apply);
    // Opens the settings window, made at the first call, beside the fix-quality window.
    void OpenSettings();
    // The settings changed (a replay changes them too): the settings window, if shown, shows
    // them.
    void SettingsChanged();

    QCheckBox* SteeringBox() const { return FSteering; }
    QPushButton* SettingsButton() const { return FSettingsButton; }
    // Null until first opened.
    TNavSettingsWindow* SettingsWindow() const { return FSettingsWindow; }
    // Index (0 ..) in walk order of the map shown; none before the navigator has run.
    std::optional<std::size_t> ShownMap() const { return FShownMap; }
    // The picture of the map shown, belief and marks included, at the view's scale.
    QImage MapPicture() const;
    // The line above the picture: which map it shows, and why.
    QString Heading() const;
    QStringList FigureLines() const;
    // The lines of the model below the figures; none while the navigator does not run.
    QStringList ModelLines() const;

    // Colours of the belief's shading and the estimate's mark (the probe's: ProbeMark.h).
    static QColor BeliefColour();
    static QColor EstimateColour();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Pixels per map pixel: the width shared by the widest map's pixels.
    int Scale() const;
    // The height of the top row: the check box and the settings button.
    int RowHeight() const;
    void ChooseMap();
    const QImage& TerrainPicture(std::size_t map) const;

    std::vector<TMapSite> FMaps;
    TSource FSource;
    TChoice FOnChoice;
    QCheckBox* FSteering;
    QPushButton* FSettingsButton;
    TNavSettingsWindow::TCurrent FSettingsCurrent;
    TNavSettingsWindow::TApply FSettingsApply;
    TNavSettingsWindow* FSettingsWindow = nullptr; // a window of this view's, made when opened
    QTimer FTimer;
    int FMapSide; // the widest map's side, in map pixels
    TNavigatorShown FShown;
    std::optional<std::size_t> FShownMap;
    mutable std::vector<QImage> FTerrain; // per map, made when first shown
};
