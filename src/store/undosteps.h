#pragma once

#include "record/coderow.h"

#include <QDate>
#include <optional>
#include <vector>

namespace kv {

// The observer's changes of this run, to be undone and redone one step at a
// time, newest first, each on its own day. A step is offered only while its
// day still stands exactly as the step left it: what another program, a
// load's repair or a change outside did since is never undone.
class UndoSteps {
public:
    // The observer changed a day from `before` to `after`; what was undone
    // on that day can no longer be redone.
    void changed(const QDate &date, std::vector<CodeRow> before, std::vector<CodeRow> after);

    // The records an undo or a redo of the day would save, given the day's
    // records as they now stand; nothing when there is none to make.
    std::optional<std::vector<CodeRow>> undoable(const QDate &date, const std::vector<CodeRow> &now) const;
    std::optional<std::vector<CodeRow>> redoable(const QDate &date, const std::vector<CodeRow> &now) const;

    // The day's last step was undone (it can be redone) or redone.
    void undone(const QDate &date);
    void redone(const QDate &date);

    // The day was found changed by something else: none of its steps of
    // this run can be undone or redone any more.
    void forget(const QDate &date);

private:
    struct Step {
        QDate date;
        std::vector<CodeRow> before;
        std::vector<CodeRow> after;
    };
    using Steps = std::vector<Step>;

    static Steps::const_iterator lastOf(const Steps &steps, const QDate &date);
    static void move(Steps &from, Steps &to, const QDate &date);

    Steps m_undo;
    Steps m_redo;
};

} // namespace kv
