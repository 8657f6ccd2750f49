// The evaluation as text: Markdown tables for standard output, the fix table as CSV.
#pragma once

#include "tools/eval/Evaluation.h"

#include <cstdint>
#include <string>

// part of whole as the tables give it, "40.9 %"; "-" of nothing.
std::string PercentText(int64_t part, int64_t whole);

std::string FixTableMarkdown(const TEvaluation& e);
std::string NoiseTableMarkdown(const TEvaluation& e, int trials);
std::string FlightTableMarkdown(const TEvaluation& e, int crossings);
std::string FixTableCsv(const TEvaluation& e);
