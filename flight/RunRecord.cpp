#include "flight/RunRecord.h"

#include "platform/core/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

using json = nlohmann::ordered_json;

namespace {
// Both directions search this one table, so a new kind needs a row here: without it the line is
// written with the kind "?", which KindNamed refuses on reading. The size must match the rows,
// since a slot left over would hold a null text for KindNamed to compare with.
constexpr std::array<std::pair<TRunEventKind, const char*>, 16> KindNames = {{
    {TRunEventKind::Tick, "tick"},
    {TRunEventKind::Clock, "clock"},
    {TRunEventKind::Graph, "graph"},
    {TRunEventKind::Mode, "mode"},
    {TRunEventKind::Wind, "wind"},
    {TRunEventKind::Trace, "trace"},
    {TRunEventKind::Click, "click"},
    {TRunEventKind::ClickEnd, "click-end"},
    {TRunEventKind::GraphButton, "graph-button"},
    {TRunEventKind::FixQuality, "fix-quality"},
    {TRunEventKind::Navigator, "navigator"},
    {TRunEventKind::NavigatorBegan, "navigator-began"},
    {TRunEventKind::NavigatorSettings, "navigator-settings"},
    {TRunEventKind::Pause, "pause"},
    {TRunEventKind::Step, "step"},
    {TRunEventKind::Start, "start"},
}};

// The first line's own kind.
constexpr const char* RunKind = "run";

TRunEventKind KindNamed(const std::string& name) {
    for (const auto& [kind, text] : KindNames) {
        if (name == text) {
            return kind;
        }
    }
    throw std::runtime_error("unknown kind \"" + name + "\"");
}

// The kinds whose line says what was switched to ("on").
bool CarriesOn(TRunEventKind kind) {
    return kind == TRunEventKind::Wind || kind == TRunEventKind::Trace ||
           kind == TRunEventKind::Navigator || kind == TRunEventKind::Pause ||
           kind == TRunEventKind::FixQuality;
}

json Point(TPoint p) {
    return json::array({p.X, p.Y});
}

// The size is checked first so that [1, 2, 3] is refused rather than read as (1, 2); an element
// that is not a number makes get throw.
TPoint PointOf(const json& j) {
    if (!j.is_array() || j.size() != 2) {
        throw std::runtime_error("a point is not [x, y]");
    }
    return TPoint{j.at(0).get<int32_t>(), j.at(1).get<int32_t>()};
}

json Facts(const TTickFacts& f) {
    // Absent values are written as null instead of being left out, because FactsOf looks up each
    // key with at, which throws when a key is missing.
    json j = {{"probe", Point(f.Probe)},
              {"craft", Point(f.Craft)},
              {"mode", f.Mode},
              {"map", f.Map},
              {"fix", f.Fix ? Point(*f.Fix) : json(nullptr)},
              {"wind", {{"on", f.WindOn}, {"force", f.WindForce}}}};
    if (f.Navigator) {
        j["navigator"] = {{"estimate", Point(f.Estimate)},
                          {"state", f.State},
                          {"radius", f.Radius ? json(*f.Radius) : json(nullptr)},
                          {"candidates", f.Candidates}};
    } else {
        j["navigator"] = nullptr;
    }
    return j;
}

TTickFacts FactsOf(const json& j) {
    TTickFacts f;
    f.Probe = PointOf(j.at("probe"));
    f.Craft = PointOf(j.at("craft"));
    f.Mode = j.at("mode").get<std::string>();
    f.Map = j.at("map").get<int32_t>();
    if (!j.at("fix").is_null()) {
        f.Fix = PointOf(j.at("fix"));
    }
    f.WindOn = j.at("wind").at("on").get<bool>();
    f.WindForce = j.at("wind").at("force").get<int32_t>();
    // A null navigator leaves the estimate, state, radius and candidates at their defaults, just
    // as Facts drops them when the navigator is off.
    if (const json& nav = j.at("navigator"); !nav.is_null()) {
        f.Navigator = true;
        f.Estimate = PointOf(nav.at("estimate"));
        f.State = nav.at("state").get<std::string>();
        if (!nav.at("radius").is_null()) {
            f.Radius = nav.at("radius").get<double>();
        }
        f.Candidates = nav.at("candidates").get<int32_t>();
    }
    return f;
}

TRunHeader HeaderOf(const json& j) {
    if (j.at("kind").get<std::string>() != RunKind) {
        throw std::runtime_error("the first line is not the run's (\"kind\": \"run\")");
    }
    TRunHeader h;
    h.Format = j.at("format").get<int>();
    // Checked before the remaining fields are read, so a record in another format is reported as
    // that and not as some missing key.
    if (h.Format != RunRecordFormat) {
        throw std::runtime_error("format " + std::to_string(h.Format) + ", not " +
                                 std::to_string(RunRecordFormat));
    }
    h.Program = j.at("program").get<std::string>();
    h.Version = j.at("version").get<std::string>();
    h.Seeds = j.at("seeds").get<std::vector<uint32_t>>();
    for (const json& m : j.at("maps")) {
        h.Maps.push_back(
            TRecordedMap{m.at("name").get<std::string>(), m.at("hash").get<std::string>()});
    }
    h.Args = j.at("args").get<std::vector<std::string>>();
    h.SteerByNavigator = j.at("navigator").get<bool>();
    return h;
}

TRunEvent EventOf(const json& j) {
    TRunEvent e;
    e.Kind = KindNamed(j.at("kind").get<std::string>());
    e.Seq = j.at("seq").get<int64_t>();
    e.Tick = j.at("tick").get<int64_t>();
    e.Beat = j.at("beat").get<int64_t>();
    // Kinds that match no branch, such as clock or step, carry just the four common fields. The
    // branches must pair with those in EventLine, and CarriesOn serves both.
    if (e.Kind == TRunEventKind::Tick) {
        e.Facts = FactsOf(j);
    } else if (e.Kind == TRunEventKind::Mode) {
        e.Mode = j.at("mode").get<std::string>();
        if (e.Mode != "inertial" && e.Mode != "terrain") {
            throw std::runtime_error("unknown mode \"" + e.Mode + "\"");
        }
    } else if (CarriesOn(e.Kind)) {
        e.On = j.at("on").get<bool>();
    } else if (e.Kind == TRunEventKind::Click) {
        e.Button = j.at("button").get<std::string>();
        e.At = PointOf(j.at("at"));
    } else if (e.Kind == TRunEventKind::NavigatorSettings) {
        const json& settings = j.at("settings");
        // Without this check an array would pass too: items() would hand out its indices as names,
        // and [7, 8] would become settings "0" and "1".
        if (!settings.is_object()) {
            throw std::runtime_error("the settings are not an object of names and numbers");
        }
        // The ordered JSON type yields the names in the order of the line, which keeps the
        // settings in the order they were recorded.
        for (const auto& [name, value] : settings.items()) {
            e.Settings.emplace_back(name, value.get<double>());
        }
    }
    return e;
}
} // namespace

std::string RunEventKindName(TRunEventKind kind) {
    for (const auto& [k, text] : KindNames) {
        if (k == kind) {
            return text;
        }
    }
    return "?";
}

std::string HeaderLine(const TRunHeader& h) {
    json maps = json::array();
    for (const TRecordedMap& m : h.Maps) {
        maps.push_back({{"name", m.Name}, {"hash", m.Hash}});
    }
    const json j = {{"kind", RunKind},      {"format", h.Format},
                    {"program", h.Program}, {"version", h.Version},
                    {"seeds", h.Seeds},     {"maps", maps},
                    {"args", h.Args},       {"navigator", h.SteerByNavigator}};
    return j.dump();
}

std::string EventLine(const TRunEvent& e) {
    json j = {
        {"kind", RunEventKindName(e.Kind)}, {"seq", e.Seq}, {"tick", e.Tick}, {"beat", e.Beat}};
    if (e.Kind == TRunEventKind::Tick) {
        // The facts are merged into the line's top level, beside kind and seq, which is why
        // EventOf passes the whole line to FactsOf.
        j.update(Facts(e.Facts));
    } else if (e.Kind == TRunEventKind::Mode) {
        j["mode"] = e.Mode;
    } else if (CarriesOn(e.Kind)) {
        j["on"] = e.On;
    } else if (e.Kind == TRunEventKind::Click) {
        j["button"] = e.Button;
        j["at"] = Point(e.At);
    } else if (e.Kind == TRunEventKind::NavigatorSettings) {
        json settings = json::object();
        for (const auto& [name, value] : e.Settings) {
            // Whole numbers as integers ("WindPeriod":5), as they are set.
            const bool whole = std::trunc(value) == value && std::fabs(value) < 1e15;
            // So 5.0 is written as 5 and 2.5 stays 2.5; the reader asks for a double either way.
            // The bound of 1e15 keeps the cast within int64_t and also sends infinity to the other
            // branch.
            settings[name] = whole ? json(static_cast<int64_t>(value)) : json(value);
        }
        j["settings"] = settings;
    }
    return j.dump();
}

std::string MapMismatch(const std::vector<TRecordedMap>& recorded,
                        const std::vector<TRecordedMap>& held) {
    for (const TRecordedMap& map : recorded) {
        const auto here = std::find_if(
            held.begin(), held.end(), [&map](const TRecordedMap& h) { return h.Name == map.Name; });
        if (here == held.end()) {
            return "the record's map " + map.Name + " is not here";
        }
        if (here->Hash != map.Hash) {
            return "the record's map " + map.Name + " (" + map.Hash + ") differs from this one (" +
                   here->Hash + ")";
        }
    }
    // Every recorded map has been found by now, so with distinct names a different count means
    // extra maps are held: A recorded against A and B held gives 1 and 2.
    if (recorded.size() != held.size()) {
        return "the record names " + std::to_string(recorded.size()) + " maps, here are " +
               std::to_string(held.size());
    }
    return {};
}

// Opening with "wb" empties a file already at this path, and binary mode keeps each line end a
// single '\n' byte, which is what the parser splits on.
TRunRecordWriter::TRunRecordWriter(const std::string& path)
    : FPath(path), FFile(std::fopen(path.c_str(), "wb")) {
    if (!FFile) {
        throw EInOutError("Cannot create the record " + path + ": " + std::strerror(errno));
    }
}

void TRunRecordWriter::Write(const std::string& line) {
    std::FILE* f = FFile.get();
    // The checks run in order and stop at the first failure: the text, its line end, then the
    // flush that pushes the line out of the process's own buffer.
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputc('\n', f) == EOF ||
        std::fflush(f) != 0) {
        throw EInOutError("Cannot write the record " + FPath + ": " + std::strerror(errno));
    }
}

void TRunRecordWriter::WriteOrStop(const std::string& line,
                                   const std::function<void(const std::string&)>& failed) {
    if (FStopped) {
        return;
    }
    try {
        Write(line);
    } catch (const EInOutError& e) {
        // Set before the callback runs, so that a callback that throws or writes another line
        // still finds the record stopped.
        FStopped = true;
        failed(std::string(e.what()) + "; the record stops here, the run goes on");
    }
}

// Splits at each '\n' and parses as it goes. A text of "A\nB\nC" gives A as the header, B as an
// event and C as the cut end, while a final '\n' ends the loop with Cut still false.
TRunRecord ParseRunRecord(const std::string& text) {
    TRunRecord record;
    std::size_t from = 0;
    int64_t number = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            record.Cut = true; // the program was killed in the middle of this line
            break;
        }
        // Counts whole lines only, so 1 is the header. Blank lines count as well and are not
        // skipped: the JSON parser refuses an empty text.
        ++number;
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        try {
            const json j = json::parse(line);
            if (number == 1) {
                record.Header = HeaderOf(j);
            } else {
                record.Events.push_back(EventOf(j));
            }
        } catch (const std::exception& e) {
            // The JSON library's exceptions do not derive from std::runtime_error, so they are
            // caught by their common base and rethrown as one; ReadRunRecord relies on that type.
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    // Reached for an empty text and also for one whose only line was cut, since neither yields a
    // header.
    if (number == 0) {
        throw std::runtime_error("line 1: no whole line: the record is empty");
    }
    return record;
}

TRunRecord ReadRunRecord(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EInOutError("Cannot open the record " + path + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw EInOutError("Cannot read the record " + path);
    }
    try {
        return ParseRunRecord(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}
