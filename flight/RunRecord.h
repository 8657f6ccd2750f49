// The record of a run: JSON Lines, a first line that describes the run (the format, the
// program, the seeds of every reseeding, the maps, the options) and then one line for every
// handler that changed it, in the order they ran: the ticks with what they left, the timers of
// the clock and the graph, and the user's actions. docs/records.md describes the format.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr int RunRecordFormat = 1;

struct TRecordedMap {
    std::string Name; // the picture control that holds it
    std::string Hash; // "fnv1a64:" and 16 hexadecimal digits (PictureHash)
    bool operator==(const TRecordedMap&) const = default;
};

struct TRunHeader {
    int Format = RunRecordFormat;
    std::string Program;
    std::string Version;
    std::vector<uint32_t> Seeds; // of every reseeding at start-up, in order
    std::vector<TRecordedMap> Maps;
    std::vector<std::string> Args; // the command line as given, the program's name left out
    bool SteerByNavigator = false;
    bool operator==(const TRunHeader&) const = default;
};

enum class TRunEventKind {
    Tick,              // MainTimerTimer ran
    Clock,             // ClockTimerTimer ran
    Graph,             // AngleGraphTimerTimer ran with the graph shown
    Mode,              // a mode button went down
    Wind,              // the wind box was checked or unchecked
    Trace,             // the trace box was checked or unchecked
    Click,             // FormMouseDown began; the lines up to its ClickEnd ran inside it
    ClickEnd,          // FormMouseDown ended
    GraphButton,       // AngleDevButClick
    FixQuality,        // F2
    Navigator,         // steering by the navigator switched
    NavigatorBegan,    // the navigator's maps were sampled: it runs from here
    NavigatorSettings, // the navigator's settings changed (its settings window)
    Pause,             // F5
    Step,              // F6 while paused: the tick that follows is its
    Start,             // F7
};

// What a tick left: the probe it read, the craft where it put it, the fix, the navigator.
struct TTickFacts {
    TPoint Probe;                 // the true probe point of the tick, before the move
    TPoint Craft;                 // the craft's top-left corner after the tick
    std::string Mode;             // "inertial", "terrain" or "none"
    int32_t Map = 0;              // ordinal of the map under the probe in terrain mode, 0: none
    std::optional<TPoint> Fix;    // the referenced point this tick gave
    bool WindOn = false;          // the wind box
    int32_t WindForce = 0;        // the wind's push this tick
    bool Navigator = false;       // the navigator runs; the four below hold only then
    TPoint Estimate;              // its estimate of the probe
    std::string State;            // its state
    std::optional<double> Radius; // its protection radius, px; none when infinite
    int32_t Candidates = 0;       // the places it holds
    bool operator==(const TTickFacts&) const = default;
};

struct TRunEvent {
    TRunEventKind Kind = TRunEventKind::Tick;
    int64_t Seq = 0;    // its place among all lines after the first, from 1
    int64_t Tick = 0;   // ticks run so far, this one included for a tick
    int64_t Beat = 0;   // main-timer beats so far (a paused run counts beats, not ticks)
    std::string Mode;   // Mode: "inertial" or "terrain"
    bool On = false;    // Wind, Trace, Navigator, Pause: the new state; FixQuality: opened
    std::string Button; // Click: "left", "right" or "middle"
    TPoint At;          // Click: in window client coordinates
    TTickFacts Facts;   // Tick
    // NavigatorSettings: every setting by name with the value it now holds, in the navigator's
    // order.
    std::vector<std::pair<std::string, double>> Settings;
    bool operator==(const TRunEvent&) const = default;
};

std::string RunEventKindName(TRunEventKind kind);

// The first map of recorded that held does not hold as recorded (by name, then by hash): a
// line that names it, or empty when they all match.
std::string MapMismatch(const std::vector<TRecordedMap>& recorded,
                        const std::vector<TRecordedMap>& held);

// One line of JSON, without its line end.
std::string HeaderLine(const TRunHeader& header);
std::string EventLine(const TRunEvent& event);

// Writes a record line by line, each flushed as it is written, so that a program killed leaves
// only whole lines. Failures raise EInOutError naming the file.
class TRunRecordWriter {
  public:
    explicit TRunRecordWriter(const std::string& path);
    void Write(const std::string& line);
    // The same for a run that must go on whatever becomes of its record: the first failure is
    // told to failed with its message instead of raised, and every later line is dropped, so
    // that a full disk stops the record once rather than failing every handler.
    void WriteOrStop(const std::string& line,
                     const std::function<void(const std::string&)>& failed);
    bool Stopped() const { return FStopped; }

  private:
    struct TClose {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string FPath;
    std::unique_ptr<std::FILE, TClose> FFile;
    bool FStopped = false;
};

struct TRunRecord {
    TRunHeader Header;
    std::vector<TRunEvent> Events;
    bool Cut = false; // the last line was not whole (the program was killed): it is left out
};

// Parses a record's text. A last line without its line end is cut short and left out; any other
// line that is not a line of the format raises std::runtime_error naming its number and why.
TRunRecord ParseRunRecord(const std::string& text);
// Reads and parses a record file; EInOutError when it cannot be read.
TRunRecord ReadRunRecord(const std::string& path);
