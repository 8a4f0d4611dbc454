#pragma once

// The base of the modal dialog models: it owns the platform dialog that the
// derived model's constructor asks the dialog factory for, and deletes it
// with the model, also when the model's user leaves by an exception. When
// the factory fails inside the derived constructor nothing is held and
// nothing is deleted.

#include <memory>

template <class Imp>
class QMModalDialog {
public:
    virtual ~QMModalDialog() = default;
    QMModalDialog(const QMModalDialog&) = delete;
    QMModalDialog& operator=(const QMModalDialog&) = delete;

    // The platform dialog; null when the factory answered none.
    Imp* GetImp() const { return fImp.get(); }

protected:
    QMModalDialog() = default;
    void SetImp(std::unique_ptr<Imp> imp) { fImp = std::move(imp); }

private:
    std::unique_ptr<Imp> fImp;
};
