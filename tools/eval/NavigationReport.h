// The navigation figures as text: Markdown tables for standard output, CSV for programs.
#pragma once

#include "tools/eval/NavigationEval.h"

#include <string>

std::string NavigationTableMarkdown(const TNavigationEvaluation& e, int crossings);
std::string RelocationTableMarkdown(const TNavigationEvaluation& e, int relocations);
// method,noise_cells,accepted_pct,wrong_accepted,wrong_accepted_pct,rms_px,largest_px
std::string NavigationCsv(const TNavigationEvaluation& e);
// method,noise_cells,median_steps,p90_steps,wrong_accepted (a step count left empty when the
// share of trials it stands for never got there)
std::string RelocationCsv(const TNavigationEvaluation& e);
