// Map names as they appear in the outputs: the names stay the bytes they were given, made safe
// for the place they go to.
#pragma once

#include <string>
#include <vector>

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break, quotes
// doubled; a leading = + - @ (or tab, carriage return) gets a ' before it, so that no
// spreadsheet reads the name as a formula.
std::string CsvField(const std::string& text);
// value with `decimals` digits after the point, as the tables print numbers.
std::string Fixed(double value, int decimals);
// value with one digit after the point and an exponent, as the tables print risks: "1.0e-04".
std::string Scientific(double value);

// A Markdown table cell: | escaped, line breaks written as <br>.
std::string MarkdownCell(const std::string& text);

// The fix-quality picture's file name of each map, "fix-NAME.png", made unique: among each
// other and against "fix-all.png"; a name taken already gets "-2", "-3", ... after it.
std::vector<std::string> PictureFileNames(const std::vector<std::string>& mapNames);
