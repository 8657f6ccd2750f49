// The names that the core gives to fix classes, navigator states, refusals and the navigator's
// settings, in the language the program speaks (the core's own names are English).
#pragma once

#include "navigation/NavEstimate.h"
#include "navigation/NavParams.h"
#include "terrain/FixQuality.h"

#include <QString>

QString FixClassText(TFixClass c);
QString NavStateText(TNavState s);
QString RefusalText(TRefusal r);
// A setting's unit and what it is (its name stays as the core spells it).
QString NavSettingUnitText(const TNavSetting& setting);
QString NavSettingWhatText(const TNavSetting& setting);
