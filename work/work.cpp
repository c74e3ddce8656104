/*
 * Keeps a document together with snapshots for undo and redo, and tells listeners when it changes.
 * Edit and Replace compare first, then let Record push the old document before now_ is
 * overwritten. Whether Record pushes depends on the Step depth, the current turn and the open
 * group, checked in that order.
 */
#include "work/work.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace kurvolat {

Work::Work(Document start) : now_(std::move(start)), saved_(now_) {}

Work::Step::Step(Work& work) : work_(work) {
    if (work_.step_depth_++ == 0) {
        work_.CloseStep();
        work_.step_recorded_ = false;
    }
}

Work::Step::~Step() {
    if (--work_.step_depth_ == 0) work_.CloseStep();
}

void Work::Record(std::string_view group) {
    if (step_depth_ > 0) {
        if (step_recorded_) return;
        step_recorded_ = true;
    } else if (in_turn_) {
        // Changes "a" then "b" in one turn share a snapshot, but the mix makes EndTurn close the
        // step, so a later "a" gets its own. With "a" alone the step stays open across turns.
        if (group != open_group_) turn_mixed_ = true;
        return;
    } else if (step_open_ && !group.empty() && group == open_group_) {
        return;
    }
    if (schedule_turn_end_) {
        in_turn_ = true;
        turn_mixed_ = false;
        schedule_turn_end_();
    }
    undo_.push_back(now_);
    if (undo_.size() > kUndoSteps) undo_.pop_front();
    redo_.clear();
    open_group_ = std::string(group);
    step_open_ = !group.empty();
}

void Work::Edit(const std::function<void(Document&)>& change, std::string_view group) {
    // Working on a copy leaves now_ intact for the comparison and for the snapshot Record takes.
    Document changed = now_;
    change(changed);
    if (changed == now_) return;
    Record(group);
    now_ = std::move(changed);
    Tell(Change::Edit);
}

void Work::Replace(const Document& document) {
    CloseStep();
    if (document == now_) return;
    Record({});
    CloseStep();
    now_ = document;
    Tell(Change::Edit);
}

void Work::Resume(const Document& document) {
    undo_.clear();
    redo_.clear();
    CloseStep();
    now_ = document;
    Tell(Change::Edit);
}

void Work::CloseStep() noexcept {
    step_open_ = false;
    open_group_.clear();
}

void Work::EndTurn() noexcept {
    in_turn_ = false;
    if (turn_mixed_) CloseStep();
    turn_mixed_ = false;
}

void Work::Undo() {
    if (undo_.empty()) return;
    CloseStep();
    // A further change in the same turn must take its own snapshot, since the one it would have
    // joined has just been used up.
    in_turn_ = false;
    redo_.push_back(std::move(now_));
    now_ = std::move(undo_.back());
    undo_.pop_back();
    Tell(Change::Edit);
}

void Work::Redo() {
    if (redo_.empty()) return;
    CloseStep();
    in_turn_ = false;
    // Needs no trimming: undoing and redoing only move snapshots between the stacks, so together
    // they stay within kUndoSteps.
    undo_.push_back(std::move(now_));
    now_ = std::move(redo_.back());
    redo_.pop_back();
    Tell(Change::Edit);
}

// After Adopt with `unsaved` set, this stays true whatever the document holds, until an Adopt
// without it.
bool Work::Unsaved() const { return !saved_known_ || !(now_ == saved_); }

void Work::Adopt(const QString& path, bool unsaved) {
    path_ = path;
    saved_known_ = !unsaved;
    if (saved_known_) saved_ = now_;
    Tell(Change::Identity);
}

std::string Work::Title(std::string_view program) const {
    const bool unsaved = Unsaved();
    if (path_.isEmpty() && !unsaved) return std::string(program);
    const std::string name =
        path_.isEmpty() ? std::string("Unbenannt") : QFileInfo(path_).fileName().toStdString();
    return name + (unsaved ? "*" : "") + " \u2013 " + std::string(program);
}

int Work::Listen(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

// A listener removed during Tell is still called in that round, from the copy.
void Work::Unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Work::Tell(Change change) {
    // A listener may add or remove listeners; those told are the ones
    // listening when the change happened.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(change);
}

}  // namespace kurvolat
