#include "QMProgressHook.h"

#include <memory>

#include "QMProgressUpdater.h"
#include "QMTextEditWatcher.h"
#include "QMTxHooks.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "TxHooks.h"

namespace {

struct ProgressState {
    std::unique_ptr<QMProgressUpdater> progress;  // made on first use, kept until exit
    bool showing = false;
    int32_t totalInProgress = 0;  // 0: no display open
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

// Opens the display for a copy or a paste starting now; false for other jobs.
bool Open(ProgressState& state, int32_t verb, int32_t total) {
    state.showing = false;
    if (verb != kTxWaitCopy && verb != kTxWaitPaste) return false;
    if (!state.progress) state.progress = std::make_unique<QMProgressUpdater>();
    const QMStringResourceID title = QMStringKeys::kCore[verb == kTxWaitCopy ? 47 : 45];
    state.progress->Begin(MakeResourceString(title), 1, total, 0);
    state.showing = true;
    state.totalInProgress = total;
    return true;
}

}  // namespace

void QMProgressHook(TxDocRef document, int32_t verb, int32_t current, int32_t total) {
    ProgressState& state = State();
    bool follow = false;
    if (state.totalInProgress == 0 && current == 0)
        follow = Open(state, verb, total);
    else
        follow = state.showing && state.totalInProgress == total;
    if (follow) {
        if (current == total) {
            state.progress->End();
            state.showing = false;
            state.totalInProgress = 0;
        } else {
            state.progress->Update(current);
        }
    }
    // A text read in anew is looked at again as a whole by its background
    // passes (spelling marks, cast lists): what they had queued described
    // the text before.
    if (verb == kTxWaitRead && current == total)
        if (QMTxText* text = QMTextOwning(document)) QMTextEditWatcher::TellWholeText(*text);
}
