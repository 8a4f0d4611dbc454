/*
 * Prints script scenes a fixed number to a page, leaving the drawing of one scene to derived
 * classes. Print makes the device context and hands it to Job, which calls back into PrintPage for
 * a page index; page count and page contents both come from GetItemsPerPage, so they agree.
 * PrintPage renews fPage and fHeadingHeight before it draws, because the heading and GetBodyRect
 * read them.
 */
#include "QMScenePrinter.h"

#include <algorithm>
#include <stdexcept>

#include "QMColor.h"
#include "QMFontMetrics.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMPrintContext.h"
#include "QMPrintObject.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMRunPrintDialog.h"

namespace {

// The context's printable rectangle, kept within the paper.
QMRect PrintableRect(const QMPrintContext& context) {
    const QMRect paper = context.GetPageRect();
    const QMPoint offset = context.GetPrintableOffset();
    // The offset is taken off both sides, so the rectangle stays centered: 612 wide with an offset
    // of 18 gives x 18 and width 576. Clamping at half the paper keeps the size from going
    // negative; an offset of 400 becomes 306 and leaves width 0.
    const int32_t left = std::clamp(offset.x, 0, paper.width / 2);
    const int32_t top = std::clamp(offset.y, 0, paper.height / 2);
    return QMRect(left, top, paper.width - 2 * left, paper.height - 2 * top);
}

}  // namespace

// The page loop of the printout, over the manager's pages.
class QMScenePrinter::Job : public QMPrintObject {
public:
    // Holds the printer by reference; Print creates the job as a temporary and runs it at once, so
    // the printer outlives it.
    Job(QMScenePrinter& printer, QMPrintContext context, const std::string& jobName)
        : QMPrintObject(std::move(context), jobName,
                        printer.IsSelectionOnly() ? QMPrintSelection::kSelected : QMPrintSelection::kAll),
          fPrinter(printer) {}
    bool PrintPage(int32_t index) override { return fPrinter.PrintPage(GetPrintContext(), index); }
    std::string GetJobTitle() const override { return fPrinter.JobTitlePrefix() + " " + GetJobName(); }
    int32_t GetPageCount() const override { return fPrinter.GetPageCount(); }

private:
    QMScenePrinter& fPrinter;
};

QMScenePrinter::QMScenePrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                               const std::vector<int32_t>& selected)
    : QMPrintMgr(std::move(spec), script), fJobName(std::move(jobName)), fScript(script) {
    if (!fScript) throw std::invalid_argument("a script is needed to print its scenes");
    const int32_t scenes = GetScript().GetSceneCount();
    // With 5 scenes, a choice of 4, 1, 4, 9, -1 leaves {1, 4}.
    for (const int32_t item : selected)
        if (item >= 0 && item < scenes) fSelected.insert(item);
}

QMScenePrinter::~QMScenePrinter() = default;

QMScript& QMScenePrinter::GetScript() const { return fScript->GetScript(); }

QMFontSpec QMScenePrinter::HeadingFont() {
    // 0.14 inch, whole points.
    return QMFontSpec("Courier Quillmate", 10, 0, QMColor(0, 0, 0), QMColor::WindowColor(), 0, 0);
}

const QMColor& QMScenePrinter::LightGray() {
    static const QMColor gray(0xD3D3, 0xD3D3, 0xD3D3);
    return gray;
}

bool QMScenePrinter::Prepare() { return fSkipDialog || QMRunPrintDialog(GetDocument(), GetPrintSpec()); }

void QMScenePrinter::Print() {
    if (GetPageCount() == 0) return;
    QMPrintContext context = GetPrintSpec().CreatePrintContext();
    if (context.IsEmpty()) return;
    // The page as far as it is known before the first page: the heading's
    // height comes with the first page's graphics.
    fPage = PrintableRect(context);
    fHeadingHeight = HeadingFont().GetSize() + 2;
    Job(*this, std::move(context), fJobName).Run();
}

int32_t QMScenePrinter::GetPageCount() const {
    const int32_t items = fSelectionOnly ? static_cast<int32_t>(fSelected.size()) : GetScript().GetSceneCount();
    const int32_t perPage = std::max(1, GetItemsPerPage());
    // Rounds up for a partly filled last page: 7 scenes at 3 to a page make 2 + 1 = 3 pages. An
    // empty selection gives 0, and Print then stops before making a context.
    return items / perPage + (items % perPage != 0 ? 1 : 0);
}

std::vector<int32_t> QMScenePrinter::ItemsOfPage(int32_t page) const {
    const int32_t perPage = std::max(1, GetItemsPerPage());
    // Widened before multiplying, so a large page index cannot overflow 32 bits.
    const int64_t first = int64_t{page} * perPage;
    std::vector<int32_t> items;
    if (page < 0) return items;
    if (fSelectionOnly) {
        // Here `first` counts places in the selection, not scene indexes: with {1, 4, 7} and 2 to
        // a page, page 1 starts at place 2 and holds scene 7 alone.
        const std::vector<int32_t> chosen(fSelected.begin(), fSelected.end());
        for (int64_t at = first; at < first + perPage && at < static_cast<int64_t>(chosen.size()); ++at)
            items.push_back(chosen[size_t(at)]);
    } else {
        const int64_t end = std::min<int64_t>(first + perPage, GetScript().GetSceneCount());
        for (int64_t at = first; at < end; ++at) items.push_back(static_cast<int32_t>(at));
    }
    return items;
}

QMRect QMScenePrinter::BodyBelowHeading(const QMRect& page, int32_t headingHeight) {
    // A heading taller than the page leaves a body of height 0, not a negative one.
    return QMRect(page.x, page.y + headingHeight, page.width, std::max(0, page.height - headingHeight));
}

QMRect QMScenePrinter::GetBodyRect() const { return BodyBelowHeading(fPage, fHeadingHeight); }

bool QMScenePrinter::PrintPage(QMPrintContext& context, int32_t page) {
    QMGraphics graphics = context.GetGraphics();
    fPage = PrintableRect(context);
    // Measured with this page's graphics, replacing the estimate from Print, and set before
    // PreparePage so that an override can already rely on GetBodyRect.
    fHeadingHeight = graphics.GetFontMetrics(HeadingFont()).GetHeight();
    PreparePage(graphics);
    // The fill comes before the items, which it would otherwise cover.
    if (HasGrayBackground()) graphics.FillRect(GetBodyRect(), LightGray());
    DrawHeading(graphics, page);
    int32_t position = 0;
    // `position` is the place on this page, starting again from 0, while `item` is the scene's
    // index in the script.
    for (const int32_t item : ItemsOfPage(page)) DrawItem(graphics, item, position++);
    // True from the last page on: with 3 pages, index 2 is the first to return it.
    return page >= GetPageCount() - 1;
}

void QMScenePrinter::DrawHeading(QMGraphics& graphics, int32_t page) {
    // The right part takes the odd point: a width of 575 splits into 287 and 288.
    const int32_t half = fPage.width / 2;
    graphics.DrawTextInRect(fJobName, QMRect(fPage.x, fPage.y, half, fHeadingHeight), kQMTextAlignLeft,
                            HeadingFont());
    graphics.DrawTextInRect(QMScenePrinterTexts::kPage + std::to_string(page + 1),
                            QMRect(fPage.x + half, fPage.y, fPage.width - half, fHeadingHeight), kQMTextAlignRight,
                            HeadingFont());
}
