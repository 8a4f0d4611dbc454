#pragma once

// A progress dialog without a known total: a moving bar and a status text.
// The modal form runs its own loop in Show until EndModal; the modeless
// form is shown and left open.

class QMIndeterminateProgressDlg {
public:
    virtual ~QMIndeterminateProgressDlg() = default;
    virtual void Show() = 0;
    virtual void EndModal() = 0;
};
