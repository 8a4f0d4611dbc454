#pragma once

// The handle on one print context that print managers and print objects
// pass around; copies share the platform context (QMPrintContextImp).
// Every operation but IsEmpty needs a context: on an empty handle it
// throws QMException.

#include <memory>
#include <string>

#include "QMPrintContextImp.h"

class QMPrintContext {
public:
    QMPrintContext() = default;
    explicit QMPrintContext(std::shared_ptr<QMPrintContextImp> imp) : fImp(std::move(imp)) {}

    bool IsEmpty() const { return !fImp; }
    QMPrintContextImp* GetImp() const { return fImp.get(); }

    bool StartDocument(const std::string& name) { return Imp().StartDocument(name); }
    bool EndDocument() { return Imp().EndDocument(); }
    void AbortDocument() { Imp().AbortDocument(); }
    void StartPage() { Imp().StartPage(); }
    void EndPage() { Imp().EndPage(); }
    QMGraphics GetGraphics() { return Imp().GetGraphics(); }
    QMRect GetPaperRect() const { return Imp().GetPaperRect(); }
    // The paper moved to the origin: (0, 0, width, height).
    QMRect GetPageRect() const;
    QMPoint GetPrintableOffset() const { return Imp().GetPrintableOffset(); }
    void SetPageRect(const QMRect& rect) { Imp().SetPageRect(rect); }
    bool IsPDF() const { return Imp().IsPDF(); }
    bool PrintsPageColors() const { return Imp().PrintsPageColors(); }
    std::string GetLastError() const { return Imp().GetLastError(); }

private:
    QMPrintContextImp& Imp() const;

    std::shared_ptr<QMPrintContextImp> fImp;
};
