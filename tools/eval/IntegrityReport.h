// The integrity trials judged by one alert limit and one integrity risk, the navigator's: per
// scenario the accepted estimates (over a map with a protection radius at that risk within the
// alert limit, which makes them the available ones), the hazardously misleading and misleading
// ones, the figures per untold move, and how many distinct worlds were flown; over the modelled
// world, the availability and calibration read from the navigator's belief at several integrity
// risks, its own among them.
#pragma once

#include "tools/eval/IntegrityEval.h"

#include <string>
#include <vector>

std::string IntegrityAlertMarkdown(const std::vector<TIntegrityRow>& rows);
// Over the rows flown in the modelled world (Modelled) that were read at the risks.
std::string IntegrityRiskMarkdown(const std::vector<TIntegrityRow>& rows);
