// A run recorded on a window driven by handler calls and played back on a fresh one: the same
// lines, the same 1.txt and 3.txt, the same labels and fix-quality figures; with clicks whose
// pending messages run ticks, the wind switched, the navigator switched on late, a pause and a
// step; a record cut short; a record whose map differs.
#include "AppFixture.h"

#include "ReadFile.h"
#include "app/fixquality/FixQualityWindow.h"
#include "app/fixquality/NavSettingsWindow.h"
#include "app/fixquality/NavigatorView.h"
#include "app/main/RunRecorder.h"
#include "app/main/RunReplay.h"
#include "platform/core/Random.h"
#include "platform/core/TextFile.h"
#include "terrain/RasterDump.h"
#include "tools/eval/MapSet.h"
#include "tools/eval/ReplayEval.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
// The lines of a record after its first.
std::vector<std::string> EventLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = text.find('\n') + 1;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// The first line where two records part, or empty when they do not.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return "line " + std::to_string(i + 2) + ":\n  " + a[i] + "\n  " + b[i];
        }
    }
    return a.size() == b.size()
               ? ""
               : "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// What the window shows at the end of a run.
struct TShown {
    std::string Labels;
    std::string Figures; // of the fix-quality window
    bool operator==(const TShown&) const = default;
};

TShown Shown(const TEnvironment& env) {
    TShown shown;
    for (const TLabel* label : {env.Label1, env.Label2, env.Label3, env.ClockLabel}) {
        shown.Labels += label->Caption() + "|";
    }
    const TFixTally& tally = env.Terrain().FixTally();
    for (int32_t map = 1; map <= 4; ++map) {
        shown.Figures += std::to_string(tally.Map(map).Attempts) + "/" +
                         std::to_string(tally.Map(map).Exact) + " ";
    }
    const TNavigatorShown nav = env.Navigator().Shown();
    shown.Figures += std::to_string(nav.StepsOverMap) + " " + std::to_string(nav.StepsLocalised) +
                     " " + std::to_string(nav.Accepted) + " " + std::to_string(nav.AcceptedWrong);
    return shown;
}

// A beat of the main timer, as the timer delivers it.
void Beat(TEnvironment& env, int n = 1) {
    for (int i = 0; i < n; ++i) {
        env.MainTimer->OnTimer();
    }
}

// A click whose pending messages hold a beat of the main timer, and so run a tick.
void ClickWithATickInside(TEnvironment& env, int x, int y) {
    QMetaObject::invokeMethod(
        &env, [&env] { env.MainTimer->OnTimer(); }, Qt::QueuedConnection);
    env.FormMouseDown(TMouseButton::mbLeft, {}, x, y);
}

class RecordTest : public AppTest {
  protected:
    // Records the run that script drives on a window started with seeds, into a.jsonl.
    void Record(std::vector<uint32_t> seeds, const std::function<void(TEnvironment&)>& script) {
        ReplayRandomSeeds(seeds);
        TEnvironment& env = MakeWindow();
        TRunRecorder recorder("a.jsonl",
                              WindowRunHeader(env, "terrain-demo", "1", seeds, {}, false));
        env.SetRunListener(&recorder);
        script(env);
        Recorded = Shown(env);
        env.SetRunListener(nullptr);
        Env.reset();
        Raster = Dir->Read("1.txt");
        Fixes = Dir->Read("3.txt");
    }

    // Plays record back on a fresh window, recording it again into b.jsonl.
    void Replay(const TRunRecord& record) {
        ReplayRandomSeeds(record.Header.Seeds);
        TEnvironment& env = MakeWindow();
        env.SetSteerByNavigator(record.Header.SteerByNavigator);
        TRunRecorder recorder("b.jsonl", record.Header);
        env.SetRunListener(&recorder);
        TRunReplay replay(env, record.Events);
        replay.PlayAll();
        EXPECT_TRUE(replay.Finished());
        Replayed = Shown(env);
        env.SetRunListener(nullptr);
        Env.reset();
    }

    TShown Recorded;
    TShown Replayed;
    std::string Raster;
    std::string Fixes;
};

// Wind switched, clicks with ticks inside, the navigator on late, the graph, F2, a pause with
// steps, back to the start, over the maps in terrain mode.
void BusyRun(TEnvironment& env) {
    env.TreeControlBut->SetDown(true);
    Beat(env, 40);
    env.WindChk->SetChecked(true);
    Beat(env, 60);
    ClickWithATickInside(env, 150, 180);
    env.ClockTimer->OnTimer();
    env.AngleDevBut->OnClick();
    for (int i = 0; i < 30; ++i) {
        Beat(env, 10);
        env.AngleGraphTimer->OnTimer();
    }
    env.SetSteerByNavigator(true);
    Beat(env, 20);
    TEnvironmentTestAccess::SettleNavigator(env);
    QTest::keyClick(&env, Qt::Key_F2);
    Beat(env, 150);
    env.WindChk->SetChecked(false);
    QTest::keyClick(&env, Qt::Key_F5);
    Beat(env, 20);
    QTest::keyClick(&env, Qt::Key_F6);
    QTest::keyClick(&env, Qt::Key_F6);
    env.ClockTimer->OnTimer();
    QTest::keyClick(&env, Qt::Key_F5);
    ClickWithATickInside(env, 330, 160);
    Beat(env, 120);
    QTest::keyClick(&env, Qt::Key_F7);
    env.TraceChk->SetChecked(true);
    Beat(env, 600);
    env.SimpleControlBut->SetDown(true);
    Beat(env, 30);
}
} // namespace

TEST_F(RecordTest, ARecordPlayedBackGivesTheSameLinesFilesLabelsAndFigures) {
    Record({1111, 2222}, BusyRun);
    const std::string a = Dir->Read("a.jsonl");
    const TRunRecord record = ParseRunRecord(a);
    ASSERT_FALSE(record.Cut);
    EXPECT_EQ(record.Header.Seeds, (std::vector<uint32_t>{1111, 2222}));

    // The record holds what the run did, at its place: a tick inside each click, the step's
    // tick after its line, the navigator's start.
    const std::vector<std::string> lines = EventLines(a);
    const auto at = [&lines](const std::string& part) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&part](const std::string& l) { return l.find(part) != std::string::npos; }) -
               lines.begin();
    };
    const auto click = at(R"("kind":"click",)");
    ASSERT_LT(click + 2, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_NE(lines[click + 1].find(R"("kind":"tick")"), std::string::npos);
    EXPECT_NE(lines[click + 2].find(R"("kind":"click-end")"), std::string::npos);
    const auto step = at(R"("kind":"step")");
    EXPECT_NE(lines.at(step + 1).find(R"("kind":"tick")"), std::string::npos);
    EXPECT_LT(at(R"("kind":"navigator-began")"), static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_LT(at(R"("state":"localised")"), static_cast<std::ptrdiff_t>(lines.size()))
        << "the navigator never accepted a fix: the run shows too little";

    Replay(record);
    EXPECT_EQ(FirstDifference(lines, EventLines(Dir->Read("b.jsonl"))), "");
    EXPECT_TRUE(Dir->Read("1.txt") == Raster) << "1.txt differs: not the recorded borders";
    EXPECT_TRUE(Dir->Read("3.txt") == Fixes) << "3.txt differs";
    EXPECT_FALSE(Fixes.empty());
    EXPECT_EQ(Replayed, Recorded);
    EXPECT_TRUE(Messages.empty());
}

// Settings changed in the navigator's settings window while it runs are recorded, a refused one
// not, and the run plays back with them at their places.
TEST_F(RecordTest, TheNavigatorsSettingsChangedMidFlightPlayBack) {
    Record({31, 32}, [](TEnvironment& env) {
        env.TreeControlBut->SetDown(true);
        env.WindChk->SetChecked(true);
        QTest::keyClick(&env, Qt::Key_F2);
        Beat(env, 30);
        TEnvironmentTestAccess::SettleNavigator(env);
        Beat(env, 150);
        auto* view = env.FixQualityWindow()->findChild<TNavigatorView*>();
        ASSERT_NE(view, nullptr);
        view->OpenSettings();
        TNavSettingsWindow& settings = *view->SettingsWindow();
        const auto type = [&settings](std::size_t setting, const QString& text) {
            settings.Field(setting)->selectAll();
            QTest::keyClicks(settings.Field(setting), text);
            QTest::keyClick(settings.Field(setting), Qt::Key_Return);
        };
        type(0, "0.2"); // CellError
        Beat(env, 100);
        type(4, "0"); // WindPeriod: refused
        type(4, "3");
        Beat(env, 200);
    });
    const std::string a = Dir->Read("a.jsonl");
    const std::vector<std::string> lines = EventLines(a);
    std::vector<std::string> changes;
    for (const std::string& line : lines) {
        if (line.find(R"("kind":"navigator-settings")") != std::string::npos) {
            changes.push_back(line);
        }
    }
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_NE(changes[0].find(R"("settings":{"CellError":0.2,"OutlierShare":)"), std::string::npos)
        << changes[0];
    EXPECT_NE(changes[1].find(R"("CellError":0.2,)"), std::string::npos) << changes[1];
    EXPECT_NE(changes[1].find(R"("WindPeriod":3,)"), std::string::npos) << changes[1];

    Replay(ParseRunRecord(a));
    EXPECT_EQ(FirstDifference(lines, EventLines(Dir->Read("b.jsonl"))), "");
    EXPECT_EQ(Replayed, Recorded);
    EXPECT_TRUE(Messages.empty());
}

// A program killed in the middle of a line leaves a record that plays back up to the line
// before it.
TEST_F(RecordTest, ARecordCutInTheMiddleOfALinePlaysUpToItsLastWholeLine) {
    Record({7, 8}, [](TEnvironment& env) {
        env.TreeControlBut->SetDown(true);
        Beat(env, 180);
        ClickWithATickInside(env, 200, 150);
        Beat(env, 120);
    });
    const std::string a = Dir->Read("a.jsonl");
    const std::vector<std::string> lines = EventLines(a);
    // Cut inside the click: after its tick, within its end's line.
    const std::size_t end = a.find(R"("kind":"click-end")");
    ASSERT_NE(end, std::string::npos);
    const std::string cut = a.substr(0, end);
    const TRunRecord record = ParseRunRecord(cut);
    EXPECT_TRUE(record.Cut);
    const std::size_t whole = EventLines(cut).size();
    ASSERT_EQ(record.Events.size(), whole);

    Replay(record);
    std::vector<std::string> again = EventLines(Dir->Read("b.jsonl"));
    ASSERT_GE(again.size(), whole);
    again.resize(whole);
    EXPECT_EQ(
        FirstDifference(std::vector<std::string>(lines.begin(), lines.begin() + whole), again), "");
}

TEST_F(RecordTest, AMapThatDiffersFromTheRecordsIsNamed) {
    TEnvironment& env = MakeWindow();
    std::vector<TRecordedMap> maps = WindowMaps(env);
    ASSERT_EQ(maps.size(), 4u);
    EXPECT_EQ(MapMismatch(maps, env), "");
    std::vector<TRecordedMap> changed = maps;
    changed[1].Hash = "fnv1a64:0000000000000000";
    EXPECT_EQ(MapMismatch(changed, env),
              "the record's map Image2 (fnv1a64:0000000000000000) differs from this one (" +
                  maps[1].Hash + ")");
    changed = maps;
    changed[3].Name = "Image9";
    EXPECT_EQ(MapMismatch(changed, env), "the record's map Image9 is not here");
    changed = maps;
    changed.pop_back();
    EXPECT_EQ(MapMismatch(changed, env), "the record names 3 maps, here are 4");
    // A picture changed by one pixel is another map.
    QImage picture = env.Image3->Bitmap();
    picture.setPixel(50, 50, picture.pixel(50, 50) ^ 0x000100U);
    env.Image3->SetBitmap(picture);
    EXPECT_NE(MapMismatch(maps, env).find("map Image3 ("), std::string::npos);
}

// The program itself, asked to play back a record of other maps or a record it cannot read:
// status 2 and a line that says why, before any window opens.
TEST_F(RecordTest, TheProgramRefusesARecordOfOtherMapsBeforeItsWindowOpens) {
    std::vector<TRecordedMap> maps = WindowMaps(MakeWindow());
    Env.reset();
    maps[1].Hash = "fnv1a64:0123456789abcdef";
    TRunHeader header;
    header.Program = "terrain-demo";
    header.Maps = maps;
    header.Seeds = {1, 2};
    {
        TRunRecordWriter writer("other.jsonl");
        writer.Write(HeaderLine(header));
    }
    struct TRun {
        const char* args;
        std::string err; // a part of standard error
    };
    const TRun runs[] = {
        {"--replay other.jsonl", "other.jsonl: the record's map Image2 (fnv1a64:0123456789abcdef) "
                                 "differs from this one (fnv1a64:"},
        {"--replay none.jsonl", "Cannot open the record none.jsonl"},
    };
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.args);
        const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + DEMO_EXE + "' " +
                                    run.args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(Dir->Read("err.txt").find(run.err), std::string::npos) << Dir->Read("err.txt");
    }
}

// terrain-eval's replay flies the recorded world: the maps with the borders of the record's
// first seed, and, where no fix steers (inertial mode), every method flies the run exactly as
// the window did, through its clicks, its return to the start, the wind switched and a wrap.
TEST_F(RecordTest, TheEvaluationFliesTheRecordedWorld) {
    Record({4242, 99}, [](TEnvironment& env) {
        env.WindChk->SetChecked(true);
        Beat(env, 90);
        ClickWithATickInside(env, 120, 330);
        Beat(env, 200);
        env.WindChk->SetChecked(false);
        QTest::keyClick(&env, Qt::Key_F7);
        Beat(env, 150);
        env.WindChk->SetChecked(true);
        env.FormMouseDown(TMouseButton::mbRight, {}, 380, 90);
        Beat(env, 400); // past the right edge and round again
    });
    const TRunRecord record = ParseRunRecord(Dir->Read("a.jsonl"));

    ReplayRandomSeeds({});
    TEnvironment& env = MakeWindow(); // its pictures, with some other border
    TMapSet maps;
    SetFixedRandomSeed(record.Header.Seeds.at(0));
    for (const TImage* image : {env.Image1, env.Image4, env.Image2, env.Image3}) {
        maps.Add(image->objectName().toStdString(),
                 [image](int x, int y) { return image->Pixel(x, y); });
    }
    // The borders are the recorded run's (its 1.txt), not this window's.
    {
        TTextFile dump(Dir->Path() / "eval-1.txt");
        for (const TEvalMap& map : maps.Maps()) {
            DumpRaster(dump, map.Raster);
        }
        dump.Close();
    }
    EXPECT_TRUE(Dir->Read("eval-1.txt") == Raster) << "not the recorded borders";
    EXPECT_TRUE(Dir->Read("1.txt") != Raster) << "the second window drew the same borders";

    const std::vector<TReplayRow> rows = EvaluateReplay(maps.Sites(), record, 1);
    ASSERT_EQ(rows.size(), 4u);
    const TReplayRow& run = rows[0];
    EXPECT_EQ(run.Method, "recorded");
    EXPECT_EQ(run.Ticks, 841);
    EXPECT_GT(run.RootMeanSquare, 1.0); // blown off and clicked off the route
    for (const TReplayRow& row : rows) {
        SCOPED_TRACE(row.Method);
        EXPECT_EQ(row.Ticks, run.Ticks);
        EXPECT_EQ(row.End.X, run.End.X);
        EXPECT_EQ(row.End.Y, run.End.Y);
        EXPECT_EQ(row.RootMeanSquare, run.RootMeanSquare);
        EXPECT_EQ(row.Largest, run.Largest);
        EXPECT_EQ(row.Accepted, 0);
    }
}
