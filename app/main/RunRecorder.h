// A run's record as the window writes it: the first line, then a line for every handler that
// changes the run, each flushed as it is written.
#pragma once

#include "app/main/Main.h"
#include "flight/RunRecord.h"

#include <string>
#include <vector>

// The map pictures the window holds (Image1 .. Image4), named and hashed as a record keeps them.
std::vector<TRecordedMap> WindowMaps(const TEnvironment& window);

// The first map of recorded that the window does not hold as recorded: a line that names it,
// or empty when they all match.
std::string MapMismatch(const std::vector<TRecordedMap>& recorded, const TEnvironment& window);

// The first line of a run of the window: the seeds start-up took, the maps it holds, the
// command line as given and the choice to steer by the navigator it started with.
TRunHeader WindowRunHeader(const TEnvironment& window, std::string program, std::string version,
                           std::vector<uint32_t> seeds, std::vector<std::string> args,
                           bool steerByNavigator);

class TRunRecorder final : public TRunListener {
  public:
    // Creates the file (EInOutError when it cannot be) and writes the first line. A later line
    // that cannot be written is shown in a message box once, and the record stops there.
    TRunRecorder(const std::string& path, const TRunHeader& header);
    void Handled(TRunEvent event) override;

  private:
    TRunRecordWriter FWriter;
    int64_t FSeq = 0;
};
