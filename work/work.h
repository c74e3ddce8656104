#pragma once

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace kurvolat {

// The user's work without a window: the document (settings, value table,
// keypad entry, handed-over function), the file it belongs to, whether it
// has changes that are not saved, and the undo history. The windows show it
// and write into it; the plot, the document writer, the state file and the
// analysis read it. Every change is announced to the listeners.
//
// Undo keeps whole snapshots of the document: it is a few kilobytes, and a
// snapshot cannot forget a kind of change the way a command per action can.
class Work {
public:
    // What the listeners are told after a change.
    enum class Change {
        Edit,      // the document changed
        Identity,  // only the file or the saved state changed
    };
    using Listener = std::function<void(Change)>;

    // At least this many steps can be undone.
    static constexpr std::size_t kUndoSteps = 200;

    explicit Work(Document start = Document());

    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    const Document& Now() const noexcept { return now_; }

    // Changes the document. Changes with the same non-empty `group` that
    // follow one another are one undo step, as an editor groups the typing
    // in one box; an empty group is always a step of its own. A change that
    // leaves the document as it was records nothing and tells no one.
    void Edit(const std::function<void(Document&)>& change, std::string_view group = {});
    // The document as a whole, for opening a document and "Neu": one step.
    void Replace(const Document& document);
    // The work a session left behind, taken up at start: no step, and no
    // history before it.
    void Resume(const Document& document);

    // Everything changed while a Step lives is one undo step (a pasted
    // block, a key that changes two things).
    class Step {
    public:
        explicit Step(Work& work);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Work& work_;
    };

    bool CanUndo() const noexcept { return !undo_.empty(); }
    bool CanRedo() const noexcept { return !redo_.empty(); }
    // Both do nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();
    // Ends the present step, so that the next change starts a new one even
    // in the same group (the focus left the box).
    void CloseStep() noexcept;

    // With windows, everything one event changes is one step: a pasted
    // block sets 26 boxes, "Eingabe" the entry and the handed-over line.
    // `schedule` is called at the first change of a turn and must make
    // EndTurn run once the event has been handled.
    void SetTurnEnd(std::function<void()> schedule) { schedule_turn_end_ = std::move(schedule); }
    void EndTurn() noexcept;

    // The file the document was opened from or saved to; empty for a new one.
    const QString& Path() const noexcept { return path_; }
    // Whether the document differs from what was last opened or saved (for
    // a new document: from the start state).
    bool Unsaved() const;
    // Takes `path` as the document's file, the document as it stands being
    // its saved state unless `unsaved`.
    void Adopt(const QString& path, bool unsaved);

    // "Messung.kurvolat* – Kurvolat V 1.0"; just `program` for an unchanged
    // new document.
    std::string Title(std::string_view program) const;

    // Called after every change; returns a number for Unlisten.
    int Listen(Listener listener);
    void Unlisten(int id);

private:
    void Record(std::string_view group);
    void Tell(Change change);

    Document now_;
    Document saved_;
    bool saved_known_ = true;
    QString path_;
    std::deque<Document> undo_;
    std::vector<Document> redo_;
    // The group of the step that later changes may still join.
    std::string open_group_;
    bool step_open_ = false;
    int step_depth_ = 0;
    bool step_recorded_ = false;
    std::function<void()> schedule_turn_end_;
    bool in_turn_ = false;
    // More than one group changed in the turn: the next turn starts anew.
    bool turn_mixed_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_ = 0;
};

}  // namespace kurvolat
