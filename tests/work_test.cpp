// The work without windows: undo steps, their grouping, the saved state and
// the title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "work/work.h"

namespace kurvolat {
namespace {

// Types `text` into a box key by key, each key a change of its own.
void Type(Work& work, std::string Document::*field, const std::string& text, const std::string& group) {
    // The count starts at one character, so an empty text makes no edit, and "Weg" passes through
    // "W" and "We" under the same group.
    for (std::size_t length = 1; length <= text.size(); ++length) {
        work.Edit([&](Document& d) { d.*field = text.substr(0, length); }, group);
    }
}

TEST(WorkTest, TypingInOneBoxIsOneStepAndAnotherBoxStartsTheNext) {
    Work work;
    Type(work, &Document::x_caption, "Zeit", "Edit1");
    Type(work, &Document::y_caption, "Weg", "Edit2");
    // Edit1 was used before, but Edit2 came in between, so this typing must open a third step. Its
    // first key replaces "Zeit" with "Z", yet one Undo has to bring back "Zeit" and none of the
    // partial texts.
    Type(work, &Document::x_caption, "Zeit t", "Edit1");
    EXPECT_EQ(work.Now().x_caption, "Zeit t");
    work.Undo();
    EXPECT_EQ(work.Now().x_caption, "Zeit");
    EXPECT_EQ(work.Now().y_caption, "Weg");
    work.Undo();
    EXPECT_EQ(work.Now().y_caption, "");
    work.Undo();
    EXPECT_EQ(work.Now(), Document());
    EXPECT_FALSE(work.CanUndo());
    work.Redo();
    work.Redo();
    work.Redo();
    EXPECT_EQ(work.Now().x_caption, "Zeit t");
    EXPECT_FALSE(work.CanRedo());
}

TEST(WorkTest, ChangesWithoutGroupAreStepsOfTheirOwnAndANewChangeEndsRedo) {
    Work work;
    for (int i = 0; i < 3; ++i) work.Edit([i](Document& d) { d.layout = i + 1; });
    work.Undo();
    EXPECT_EQ(work.Now().layout, 2);
    // Layouts 1, 2 and 3 were recorded and 3 was undone. This edit follows layout 2 and drops the
    // redo to 3, so the two undos below take back first join_points, then layout 2.
    work.Edit([](Document& d) { d.join_points = false; });
    EXPECT_FALSE(work.CanRedo());
    work.Undo();
    work.Undo();
    EXPECT_EQ(work.Now().layout, 1);
}

TEST(WorkTest, AStepGathersEverythingAndAnUnchangedEditRecordsNothing) {
    Work work;
    // A new document already holds "1" here, so the edit leaves it equal to what it was.
    work.Edit([](Document& d) { d.x_scale = "1"; });
    EXPECT_FALSE(work.CanUndo());
    {
        // The step lasts as long as this object, so it needs a name and a block that closes before
        // the Undo. Without it the differing group names would split the columns into separate
        // steps.
        const Work::Step step(work);
        for (std::size_t column = 0; column < Document::kColumns; ++column) {
            work.Edit([column](Document& d) { d.x.at(column) = std::to_string(column); },
                      "table" + std::to_string(column));
        }
    }
    EXPECT_EQ(work.Now().x.at(12), "12");
    work.Undo();
    EXPECT_EQ(work.Now(), Document());
}

TEST(WorkTest, ATurnIsOneStepAndTypingGoesOnInTheNext) {
    Work work;
    int scheduled = 0;
    work.SetTurnEnd([&] { ++scheduled; });
    // A pasted block: many boxes in one turn.
    for (std::size_t column = 0; column < 3; ++column) {
        // The groups table13, table14 and table15 differ, so only the shared turn can join these
        // edits.
        work.Edit([column](Document& d) { d.fx.at(column) = "7"; }, "table" + std::to_string(13 + column));
    }
    work.EndTurn();
    // Then typing in one box, a turn per key.
    for (const char* text : {"Z", "Ze", "Zei"}) {
        work.Edit([text](Document& d) { d.x_caption = text; }, "Edit1");
        work.EndTurn();
    }
    // The three pasted edits ask for one turn end together, and the three typing turns for just
    // one more.
    EXPECT_EQ(scheduled, 2);
    work.Undo();
    EXPECT_EQ(work.Now().x_caption, "");
    EXPECT_EQ(work.Now().fx.at(2), "7");
    work.Undo();
    EXPECT_EQ(work.Now(), Document());
}

TEST(WorkTest, KeepsAtLeastTheNewestStepsAndForgetsTheOldest) {
    Work work;
    const int steps = static_cast<int>(Work::kUndoSteps) + 50;
    for (int i = 1; i <= steps; ++i) work.Edit([i](Document& d) { d.y_scale = std::to_string(i); });
    int undone = 0;
    while (work.CanUndo()) {
        work.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(Work::kUndoSteps));
    // With 50 edits more than the limit, undoing stops at the state the 50th edit left, not at the
    // empty document.
    EXPECT_EQ(work.Now().y_scale, "50");
}

TEST(WorkTest, UnsavedAndTitleFollowTheSavedState) {
    Work work;
    std::vector<Work::Change> told;
    work.Listen([&](Work::Change change) { told.push_back(change); });
    const std::string program = "Kurvolat V 1.0";
    EXPECT_EQ(work.Title(program), program);
    work.Edit([](Document& d) { d.x_caption = "t"; });
    EXPECT_TRUE(work.Unsaved());
    EXPECT_EQ(work.Title(program), "Unbenannt* \u2013 Kurvolat V 1.0");
    work.Adopt("/tmp/Messung.kurvolat", false);
    EXPECT_EQ(work.Title(program), "Messung.kurvolat \u2013 Kurvolat V 1.0");
    work.Edit([](Document& d) { d.x_caption = "s"; });
    EXPECT_EQ(work.Title(program), "Messung.kurvolat* \u2013 Kurvolat V 1.0");
    // Back to what was saved is saved again.
    work.Undo();
    EXPECT_FALSE(work.Unsaved());
    // A session that had unsaved changes stays unsaved until saved.
    work.Adopt("/tmp/Messung.kurvolat", true);
    EXPECT_TRUE(work.Unsaved());
    // Undo is told as an Edit, the fourth entry; both Adopt calls are told as Identity.
    EXPECT_EQ(told, (std::vector{Work::Change::Edit, Work::Change::Identity, Work::Change::Edit,
                                 Work::Change::Edit, Work::Change::Identity}));
}

}  // namespace
}  // namespace kurvolat
