#pragma once

// The chosen printer of a print job, as the platform keeps it, and the
// handle that print managers hold. The settings' text is the
// page-range text of the job (empty: all pages).

#include <memory>
#include <string>

#include "QMPrintContext.h"

enum class QMPageOrientation { kPortrait, kLandscape };

class QMPrintSpecImp {
public:
    QMPrintSpecImp() = default;
    virtual ~QMPrintSpecImp() = default;
    QMPrintSpecImp(const QMPrintSpecImp&) = delete;
    QMPrintSpecImp& operator=(const QMPrintSpecImp&) = delete;

    // A new context, one job, on the settings' printer.
    virtual QMPrintContext CreatePrintContext() = 0;
    std::string GetDocumentName() const { return fText; }
    void SetDocumentName(const std::string& text) { fText = text; }
    virtual void SetOrientation(QMPageOrientation) {}
    // The paper of the jobs, in inches; it goes to the contexts this
    // settings create from now on.
    virtual void SetPaperSize(double /*widthInches*/, double /*heightInches*/) {}

private:
    std::string fText;
};

// Where there is no printer: its contexts print nothing.
class QMNullPrintSpecImp : public QMPrintSpecImp {
public:
    QMPrintContext CreatePrintContext() override {
        return QMPrintContext(std::make_shared<QMNullPrintContextImp>());
    }
};

class QMPrintSpec {
public:
    // Over null print settings.
    QMPrintSpec() : fImp(std::make_shared<QMNullPrintSpecImp>()) {}
    explicit QMPrintSpec(std::shared_ptr<QMPrintSpecImp> imp) : fImp(std::move(imp)) {}

    QMPrintSpecImp* GetImp() const { return fImp.get(); }

    QMPrintContext CreatePrintContext() const { return fImp->CreatePrintContext(); }
    std::string GetDocumentName() const { return fImp->GetDocumentName(); }
    void SetDocumentName(const std::string& text) { fImp->SetDocumentName(text); }
    // The same text, by what the printers use it for.
    std::string GetPageRange() const { return GetDocumentName(); }
    void SetPageRange(const std::string& text) { SetDocumentName(text); }
    void SetOrientation(QMPageOrientation orientation) { fImp->SetOrientation(orientation); }
    void SetPaperSize(double widthInches, double heightInches) { fImp->SetPaperSize(widthInches, heightInches); }

private:
    std::shared_ptr<QMPrintSpecImp> fImp;
};
