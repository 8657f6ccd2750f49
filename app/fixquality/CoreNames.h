// The names that the core gives to fix classes, navigator states and refusals, in the language
// the program speaks (the core's own names are English).
#pragma once

#include "navigation/NavEstimate.h"
#include "terrain/FixQuality.h"

#include <QString>

QString FixClassText(TFixClass c);
QString NavStateText(TNavState s);
QString RefusalText(TRefusal r);
