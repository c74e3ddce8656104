// Which state file a start takes while other programs run or ran.

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "work/session_slot.h"

namespace kurvolat {
namespace {

// Gives each test a temporary folder of its own, in which slots can be made to look used: by a
// state file of a chosen age, or by a lock that stays held until the test ends.
class SessionSlotTest : public ::testing::Test {
protected:
    // A state file in slot `index`, last written `age` seconds ago.
    void Written(int index, int age) {
        QFile file(SessionSlot::PathOf(folder.path(), index));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
        // The content has to reach the file before its time is set; a buffered write that came
        // later would make the file new again.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    }
    // Slot `index` held by a program that runs.
    void Held(int index) {
        // The lock belongs to the state file's path with .lock appended. Waiting 0 ms makes a lock
        // that is already taken fail at once.
        auto lock = std::make_unique<QLockFile>(SessionSlot::PathOf(folder.path(), index) + ".lock");
        ASSERT_TRUE(lock->tryLock(0));
        held.push_back(std::move(lock));
    }
    QString Slot(int index) const { return SessionSlot::PathOf(folder.path(), index); }

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: the locks are released while their
    // files still exist.
    std::vector<std::unique_ptr<QLockFile>> held;
};

TEST_F(SessionSlotTest, NamesOfTheSlots) {
    EXPECT_TRUE(Slot(0).endsWith("/sitzung.kurvolat"));
    EXPECT_TRUE(Slot(1).endsWith("/sitzung-2.kurvolat"));
}

TEST_F(SessionSlotTest, AnEmptyFolderGivesTheFirstSlot) {
    const SessionSlot empty(folder.path(), false);
    EXPECT_EQ(empty.Path(), Slot(0));
}

TEST_F(SessionSlotTest, TheWorkOfTheProgramThatEndedLastComesBack) {
    Written(0, 100);
    Written(1, 10);
    Written(2, 50);
    // The ages are 100, 10 and 50 seconds, so slot 1 was written last.
    const SessionSlot slot(folder.path(), false);
    EXPECT_EQ(slot.Path(), Slot(1));
}

TEST_F(SessionSlotTest, AHeldSlotIsNeverTakenAndTheNextStartTakesAnother) {
    Written(0, 1);
    Written(1, 100);
    Held(0);
    const SessionSlot second(folder.path(), false);
    EXPECT_EQ(second.Path(), Slot(1));
    // The second start is still alive and holds slot 1, which leaves slot 2, where no file exists
    // yet.
    const SessionSlot third(folder.path(), false);
    EXPECT_EQ(third.Path(), Slot(2));
}

TEST_F(SessionSlotTest, AFreshStartGivesUpNoWork) {
    Written(0, 1);
    Written(1, 100);
    // Slots 0 and 1 are free to take but contain work, so a fresh start passes over both.
    const SessionSlot fresh(folder.path(), true);
    EXPECT_EQ(fresh.Path(), Slot(2));
}

TEST_F(SessionSlotTest, NoSlotWhenAllAreHeld) {
    for (int index = 0; index < SessionSlot::kSlots; ++index) Held(index);
    const SessionSlot none(folder.path(), false);
    EXPECT_TRUE(none.Path().isEmpty());
}

}  // namespace
}  // namespace kurvolat
