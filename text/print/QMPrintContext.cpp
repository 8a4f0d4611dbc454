#include "QMPrintContext.h"

#include "QMException.h"

namespace {

// The graphics of a context that prints nowhere: draws nothing and
// measures empty.
class NoGraphics : public QMGraphicsImp {
public:
    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
};

}  // namespace

QMGraphics QMNullPrintContextImp::GetGraphics() { return QMGraphics(std::make_shared<NoGraphics>()); }

std::string QMNullPrintContextImp::GetLastError() const { return "No printer is available."; }

QMRect QMPrintContext::GetPageRect() const {
    const QMRect paper = GetPaperRect();
    return QMRect(0, 0, paper.width, paper.height);
}

QMPrintContextImp& QMPrintContext::Imp() const {
    if (!fImp) throw QMException("The print context is empty.", 0);
    return *fImp;
}
