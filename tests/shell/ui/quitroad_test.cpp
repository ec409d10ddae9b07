// The quit road on its own: the steps of each way out, each taken once, and the end
// asked for at every moment of the road finishing what is left of it, quietly. The
// end is asked for where the signal would reach it: inside the question's loop,
// inside a step's message, before the question, after the road.
#include "shell/ui/quitroad.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quitroads {

using shellui::QuitRoad;
using Step = QuitRoad::Step;

const char* NameOf(Step step) {
    switch (step) {
    case Step::RecentList: return "recent";
    case Step::Session: return "session";
    case Step::WindowsClosed: return "windows";
    case Step::Backup: return "backup";
    case Step::Databases: return "databases";
    }
    return "?";
}

enum class Moment { None, BeforeQuestion, WhileQuestion, InFirstStep, InBackupMessage, AfterRoad, BackupWaits };
enum class Road { Close, Exit };

struct Outcome {
    std::vector<std::string> done;      // steps in the order taken
    std::vector<std::string> told;      // messages shown (a step told, and still telling)
    bool ended = false;
    QMessageBox::StandardButton asked = QMessageBox::NoButton;
};

Outcome Drive(Road way, QMessageBox::StandardButton answer, Moment moment) {
    QuitRoad road;
    Outcome run;
    bool firstStep = true;
    for (Step step : {Step::RecentList, Step::Session, Step::WindowsClosed, Step::Backup, Step::Databases}) {
        road.SetWork(step, [&, step](bool tell) {
            // A backup that must wait for another instance's takes the session ahead,
            // before its own copies.
            if (step == Step::Backup && moment == Moment::BackupWaits) road.TakeAhead(Step::Session);
            run.done.push_back(NameOf(step));
            if (firstStep && moment == Moment::InFirstStep) road.End();
            firstStep = false;
            if (step == Step::Backup && tell) {
                // The backup's outcome is told in a message; the end may come while it stands.
                if (moment == Moment::InBackupMessage) road.End();
                if (road.Telling()) run.told.push_back("backup message");
            }
        });
    }
    if (moment == Moment::BeforeQuestion) {
        road.End();
    } else {
        run.asked = road.Ask([&] {
            if (moment == Moment::WhileQuestion) {
                road.End();
                return QMessageBox::NoButton;   // the box's loop ended with no button
            }
            return answer;
        });
        if (run.asked == QMessageBox::Yes || run.asked == QMessageBox::No) {
            const bool keep = run.asked == QMessageBox::Yes;
            road.Take(way == Road::Close ? QuitRoad::ClosePlan(keep) : QuitRoad::ExitPlan(keep));
            if (way == Road::Exit || moment == Moment::AfterRoad || moment == Moment::BackupWaits) road.End();
        }
    }
    run.ended = road.Ended();
    // Nothing is asked once the road has ended.
    if (road.Ended()) EXPECT_EQ(road.Ask([] { return QMessageBox::Yes; }), QMessageBox::Cancel);
    return run;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}


TEST(QuitRoad, AnEndAtEveryMomentFinishesWhatIsLeftEachStepOnce) {
    using B = QMessageBox::StandardButton;
    struct Case {
        const char* name;
        Road way;
        B answer;
        Moment moment;
        const char* steps;   // in the order taken
        bool told;           // the backup's message was shown
    } cases[] = {
        // No answer yet: the whole polite end (as a close on Yes), the session first.
        {"before the question", Road::Close, B::Yes, Moment::BeforeQuestion, "recent session windows backup databases", false},
        {"while the question stands", Road::Close, B::Yes, Moment::WhileQuestion, "recent session windows backup databases", false},
        {"while the exit's question stands", Road::Exit, B::Yes, Moment::WhileQuestion, "recent session windows backup databases", false},
        // The close's own order; the end takes the rest of the answer's plan.
        {"close, Yes, no end until after", Road::Close, B::Yes, Moment::AfterRoad, "recent backup session windows databases", true},
        {"close, Yes, in the first step", Road::Close, B::Yes, Moment::InFirstStep, "recent backup session windows databases", false},
        {"close, Yes, in the backup's message", Road::Close, B::Yes, Moment::InBackupMessage, "recent backup session windows databases", false},
        {"close, No, in the backup's message", Road::Close, B::No, Moment::InBackupMessage, "recent backup windows databases", false},
        {"close, No, after the road", Road::Close, B::No, Moment::AfterRoad, "recent backup windows databases", true},
        // The File menu's exit: no recent list, the databases closed by the road itself.
        {"exit, Yes", Road::Exit, B::Yes, Moment::None, "windows backup session databases", true},
        {"exit, No, in the backup's message", Road::Exit, B::No, Moment::InBackupMessage, "windows backup databases", false},
        {"exit, Yes, in the first step", Road::Exit, B::Yes, Moment::InFirstStep, "windows backup session databases", false},
        // A backup that waits for another instance's: the session the answer keeps is
        // written first, once; a No keeps none.
        {"exit, Yes, the backup waits", Road::Exit, B::Yes, Moment::BackupWaits, "windows session backup databases", true},
        {"exit, No, the backup waits", Road::Exit, B::No, Moment::BackupWaits, "windows backup databases", true},
        {"close, Yes, the backup waits", Road::Close, B::Yes, Moment::BackupWaits, "recent session backup windows databases", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Drive(c.way, c.answer, c.moment);
        EXPECT_EQ(Joined(run.done), c.steps);
        EXPECT_EQ(!run.told.empty(), c.told);
        EXPECT_TRUE(run.ended);
    }
}

TEST(QuitRoad, CancelAndASecondWayOutTakeNothing) {
    QuitRoad road;
    std::vector<std::string> done;
    for (Step step : {Step::RecentList, Step::Session, Step::WindowsClosed, Step::Backup, Step::Databases})
        road.SetWork(step, [&, step](bool) { done.push_back(NameOf(step)); });
    EXPECT_EQ(road.Ask([] { return QMessageBox::Cancel; }), QMessageBox::Cancel);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(road.Leaving());
    // Yes: the close's plan; the exit's plan asked for afterwards adds nothing.
    ASSERT_EQ(road.Ask([] { return QMessageBox::Yes; }), QMessageBox::Yes);
    road.Take(QuitRoad::ClosePlan(true));
    road.Take(QuitRoad::ExitPlan(true));
    EXPECT_EQ(Joined(done), "recent backup session windows");
    EXPECT_FALSE(road.Ended());
    road.End();
    road.End();
    EXPECT_EQ(Joined(done), "recent backup session windows databases");
}

TEST(QuitRoad, AWindowNotReadyEndsWhenAskedAgain) {
    QuitRoad road;
    std::vector<std::string> done;
    for (Step step : {Step::RecentList, Step::Session, Step::WindowsClosed, Step::Backup, Step::Databases})
        road.SetWork(step, [&, step](bool) { done.push_back(NameOf(step)); });
    bool loading = true;
    road.SetNotYet([&] { return loading; });
    road.End();
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(road.Ended());
    loading = false;
    road.End();
    EXPECT_EQ(Joined(done), "recent session windows backup databases");
    EXPECT_TRUE(road.Ended());
}

}  // namespace quitroads
