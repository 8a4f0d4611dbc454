// What a multi-page text draws on each page besides its text: the page's
// extras and its header and footer, each a copy of the header manager's
// text laid out in its place, with its fields filled in for the page.

#include "QMEmbeddedHeaderObject.h"
#include "QMGraphics.h"
#include "QMHeaderDisplayObject.h"
#include "QMMultiPageText.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTxConversions.h"
#include "QMTxFactory.h"
#include "QMTxGraphics.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxForeignDC.h"
#include "TxGraphicsContext.h"
#include "TxPageCount.h"
#include "TxShape.h"

namespace {

bool Meets(const QMRect& a, const QMRect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// The context's state (clip, mapping, font) is the page's again afterwards.
class ContextStateScope {
public:
    explicit ContextStateScope(TxGraphicsContext& context) : fContext(context), fSaved(context.SaveState()) {}
    ~ContextStateScope() { fContext.RestoreState(fSaved); }
    ContextStateScope(const ContextStateScope&) = delete;
    ContextStateScope& operator=(const ContextStateScope&) = delete;

private:
    TxGraphicsContext& fContext;
    int32_t fSaved;
};

// Draws the copy into the rectangle on the context the page is drawn on now.
void DrawOnCurrentDevice(TxDocRef page, QMTxText& copy, const QMRect& rect) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(page));
    if (!device) return;
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (!context) return;
    const ContextStateScope state(*context);
    const TxForeignDCScope lent(copy.GetEngineDocument(), context, TxScaling{});
    QMDrawDocumentAtContextScale(copy.GetEngineDocument(), rect);
}

}  // namespace

std::unique_ptr<QMHeaderDisplayObject> QMMultiPageText::CreateHeaderDisplayObject(uint32_t fieldType) {
    return std::make_unique<QMHeaderDisplayObject>(fieldType, *this);
}

void QMMultiPageText::FillHeaderFields(QMTxText& copy, int32_t pageIndex) {
    QMEmbeddedHeaderObject field("", 0);
    for (int32_t from = 0; from < copy.GetTextLength();) {
        const int32_t at = copy.FindEmbeddedRef(field, from, QMEmbeddedRefKind::kHeaderField);
        if (at < from) break;
        const std::string shown = CreateHeaderDisplayObject(field.GetValue())->GetText(pageIndex);
        copy.DeleteRangeRaw(QMRangeSpec(at, at + 2));
        if (!shown.empty()) copy.InsertTextRaw(shown, QMRangeSpec::QMRangeSpecAtOffset(at));
        from = at + static_cast<int32_t>(shown.size());
    }
    TxSetBackgroundColor(copy.GetEngineDocument(), TxGetBackgroundColor(GetEngineDocument()));
}

bool QMMultiPageText::DrawPageFrame(int32_t pageIndex, const QMRect& pageRect) {
    if (!IsPageDisplayOn()) return false;
    const TxDocRef document = GetEngineDocument();
    const bool printing = (TxGetAttributes(document) & kTxAttrImagingPage) != 0;
    if (!printing || DrawsExtrasWhenPrinting()) {
        if (QMTxFactory* factory = QMTxFactory::Instance()) {
            QMTxGraphics graphics(factory->CreateGraphics(document));
            DrawPageExtras(graphics, pageIndex, pageRect);
        }
    }
    DrawHeaderOrFooter(QMPagePart::kHeader, pageIndex, pageRect);
    DrawHeaderOrFooter(QMPagePart::kFooter, pageIndex, pageRect);
    return true;
}

void QMMultiPageText::DrawHeaderOrFooter(QMPagePart part, int32_t pageIndex, const QMRect& pageRect) {
    const TxDocRef document = GetEngineDocument();
    const bool header = part == QMPagePart::kHeader;
    if (pageIndex < 0 || pageIndex >= TxGetPageCount(document)) return;
    if (!(header ? ShowsHeaderOn(pageIndex) : ShowsFooterOn(pageIndex))) return;
    // Measured for the paper, then moved to where this page lies.
    const QMRect paper = GetPageRect();
    QMRect rect = header ? GetHeaderRect(paper) : GetFooterRect(paper);
    rect.x += pageRect.x - paper.x;
    rect.y += pageRect.y - paper.y;
    // A page imaged into another device is drawn whole; on screen only
    // what the visible area shows.
    const bool printing = (TxGetAttributes(document) & kTxAttrImagingPage) != 0;
    const QMRect clip = QMRectFromEdges(TxGetShapeBounds(TxGetVisibleArea(document)));
    if (!printing && !Meets(rect, QMScaleRectFromView(document, clip))) return;
    const QMHeaderMgr& headers = fPageData.headerMgr;
    std::unique_ptr<QMTxText> copy = header ? headers.CreateHeaderText(rect) : headers.CreateFooterText(rect);
    FillHeaderFields(*copy, pageIndex);
    DrawOnCurrentDevice(document, *copy, rect);
}
