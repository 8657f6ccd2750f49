/*
 * Makes map names fit for CSV, Markdown and file names, and formats numbers for the reports. Each
 * function works on its arguments alone and keeps no state between calls.
 */
#include "tools/eval/OutputNames.h"

#include <cstdio>

#include <set>

std::string CsvField(const std::string& text) {
    std::string field = text;
    // Done before the quoting test, so that the apostrophe ends up inside the quotes: =a,b becomes
    // "'=a,b".
    if (!field.empty() && std::string("=+-@\t\r").find(field.front()) != std::string::npos) {
        field.insert(field.begin(), '\'');
    }
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string MarkdownCell(const std::string& text) {
    std::string cell;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            cell += "\\|";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i; // one break for CR LF
            }
            cell += "<br>";
        } else {
            cell += c;
        }
    }
    return cell;
}

std::vector<std::string> PictureFileNames(const std::vector<std::string>& mapNames) {
    // Taken from the start, so a map called "all" gets fix-all-2.png.
    std::set<std::string> taken{"fix-all.png"};
    std::vector<std::string> names;
    for (const std::string& map : mapNames) {
        std::string name = "fix-" + map + ".png";
        // Each candidate is checked against every name given so far, suffixed ones included: maps
        // a, a-2, a give fix-a.png, fix-a-2.png, fix-a-3.png.
        for (int n = 2; taken.count(name) != 0; ++n) {
            name = "fix-" + map + "-" + std::to_string(n) + ".png";
        }
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    // snprintf cuts the text at 63 characters rather than overrun the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Scientific(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", value);
    return text;
}
