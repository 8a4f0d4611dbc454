#pragma once

// One print job on one device (a printer, a preview, a PDF file), as the
// platform implements it. Print objects reach it through the QMPrintContext
// handle. Geometry is in points; a context draws with (0, 0) at the
// paper's corner.

#include <string>

#include "QMGraphics.h"
#include "QMPoint.h"
#include "QMRect.h"

class QMPrintContextImp {
public:
    QMPrintContextImp() = default;
    virtual ~QMPrintContextImp() = default;
    QMPrintContextImp(const QMPrintContextImp&) = delete;
    QMPrintContextImp& operator=(const QMPrintContextImp&) = delete;

    // Starts the job under the name; false (with GetLastError) when the
    // device refuses it. Starting a started job answers true and does
    // nothing.
    virtual bool StartDocument(const std::string& name) = 0;
    // Finishes the job: the pages reach the printer or the file is
    // complete. False (with GetLastError) when that failed; the job is then
    // abandoned as by AbortDocument.
    virtual bool EndDocument() = 0;
    // Abandons a started job: nothing more is printed and a partial file
    // is removed. Does nothing on a job that was not started or is over.
    virtual void AbortDocument() = 0;
    // Begin and end one page; both throw QMException when the device
    // refuses the page.
    virtual void StartPage() = 0;
    virtual void EndPage() = 0;
    virtual QMGraphics GetGraphics() = 0;
    // The paper of the job; the page rectangle is the same.
    virtual QMRect GetPaperRect() const = 0;
    QMRect GetPageRect() const { return GetPaperRect(); }
    // Where the device's printable area begins on the paper.
    virtual QMPoint GetPrintableOffset() const = 0;
    // The paper of this job (the caller's page size): only this context
    // changes, never the printer facts other documents are laid out by.
    virtual void SetPageRect(const QMRect& rect) = 0;
    virtual bool IsPDF() const = 0;
    // Whether pages go out in their revision page colour: a PDF and the
    // screen show the colour of the paper a revised page is printed on; a
    // printer leaves it to the coloured paper put in it.
    virtual bool PrintsPageColors() const { return IsPDF(); }
    // Why the last start, page or finish failed, for the user.
    virtual std::string GetLastError() const = 0;
};

// Stands in where there is no printer: it never starts a job and reports
// an empty page.
class QMNullPrintContextImp : public QMPrintContextImp {
public:
    bool StartDocument(const std::string&) override { return false; }
    bool EndDocument() override { return false; }
    void AbortDocument() override {}
    void StartPage() override {}
    void EndPage() override {}
    QMGraphics GetGraphics() override;
    QMRect GetPaperRect() const override { return QMRect(); }
    QMPoint GetPrintableOffset() const override { return QMPoint(); }
    void SetPageRect(const QMRect&) override {}
    bool IsPDF() const override { return false; }
    std::string GetLastError() const override;
};
