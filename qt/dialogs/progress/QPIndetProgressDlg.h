#pragma once

// The progress dialog without a known total over Qt: a status text and a
// busy bar. Cancel (or Escape) hides it and notes the request, which the
// next IsCancelRequested answers once; the owner stays disabled until the
// dialog is deleted. The modal form runs its own loop in Show until
// EndModal; the modeless form is shown and left open.

#include "QMIndeterminateProgressDlg.h"
#include "QPBaseProgressDlg.h"

class QPIndetProgressDlg : public QPBaseProgressDlg, public QMIndeterminateProgressDlg {
public:
    enum class Form { kModal, kModeless };

    QPIndetProgressDlg(const std::string& caption, const std::string& text, Form form);

    void SetRange(std::pair<int32_t, int32_t>) override {}
    // Keeps the bar moving.
    void Increment(int32_t) override { PumpMessages(); }
    void SetPosition(int32_t) override {}
    bool IsCancelRequested() override;

    void Show() override;
    void EndModal() override;

    void reject() override;

private:
    Form fForm;
};
