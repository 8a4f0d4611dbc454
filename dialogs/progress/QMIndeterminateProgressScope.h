#pragma once

// An indeterminate progress dialog for the lifetime of a job without a
// known length: made through the dialog factory, closed when the scope
// ends. Without a dialog nothing shows and nothing is cancelled.

#include <memory>
#include <string>

class QMBaseProgressDialog;

class QMIndeterminateProgressScope {
public:
    QMIndeterminateProgressScope(const std::string& text, const std::string& caption);
    ~QMIndeterminateProgressScope();
    QMIndeterminateProgressScope(const QMIndeterminateProgressScope&) = delete;
    QMIndeterminateProgressScope& operator=(const QMIndeterminateProgressScope&) = delete;

    void SetStatusText(const std::string& text);
    // Lets the window system answer the user first; a request is answered
    // once.
    bool IsCancelRequested();

private:
    std::unique_ptr<QMBaseProgressDialog> fDialog;
};
