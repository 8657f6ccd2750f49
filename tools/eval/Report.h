// The evaluation as text: Markdown tables for standard output, the fix table as CSV.
#pragma once

#include "tools/eval/Evaluation.h"

#include <string>

std::string FixTableMarkdown(const TEvaluation& e);
std::string NoiseTableMarkdown(const TEvaluation& e, int trials);
std::string FlightTableMarkdown(const TEvaluation& e, int crossings);
std::string FixTableCsv(const TEvaluation& e);
