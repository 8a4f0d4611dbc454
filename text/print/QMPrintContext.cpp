/*
 * Gives the null context its answers and guards the handle: the forwarding calls go through Imp,
 * which throws before an empty pointer is dereferenced.
 */
#include "QMPrintContext.h"

#include "QMException.h"
#include "QMGraphicsImp.h"

// A context that prints nowhere draws nothing and measures empty.
QMGraphics QMNullPrintContextImp::GetGraphics() { return QMGraphics(std::make_shared<QMNullGraphicsImp>()); }

std::string QMNullPrintContextImp::GetLastError() const { return "No printer is available."; }

QMRect QMPrintContext::GetPageRect() const {
    const QMRect paper = GetPaperRect();
    return QMRect(0, 0, paper.width, paper.height);
}

QMPrintContextImp& QMPrintContext::Imp() const {
    if (!fImp) throw QMException("The print context is empty.", 0);
    return *fImp;
}
