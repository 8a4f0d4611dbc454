#pragma once

// A text laid out on pages of a paper size: it keeps the paper, the page
// data stored with the document (header and footer, the reserves at the
// top and bottom of each page, the page-view choice), tells the engine how
// much of each page the header and footer reserve, and turns page indexes
// into labels and back.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMMultiPageData.h"
#include "QMPageSize.h"
#include "QMPoint.h"
#include "QMRect.h"
#include "QMTxText.h"

class QMFilledHeaderText;
class QMGraphics;
class QMHeaderDisplayObject;

// A page number as it is shown, and read back: none when the text is not
// a page number.
using QMPageLabelFormatter = std::function<std::string(int32_t number)>;
using QMPageLabelParser = std::function<std::optional<int32_t>(const std::string& label)>;

enum class QMPageDisplay { kOff, kOn };

// The page index of a label that names no page.
inline constexpr int32_t kQMPageNotFound = -1;

class QMMultiPageText : public QMTxText {
public:
    // Pages on; the paper is the given size, or the default printer's.
    QMMultiPageText(QMUndoMgr* undoMgr, QMTextListener* listener, std::optional<QMPageSize> paper = std::nullopt);
    ~QMMultiPageText() override;

    // The paper.
    float GetPageWidth() const { return static_cast<float>(fPaper.width); }
    float GetPageHeight() const { return static_cast<float>(fPaper.height); }
    const QMPageSize& GetPageSize() const { return fPaper; }
    // (page origin, paper size in points).
    QMRect GetPageRect() const;
    // The known size of these inches (compared in points), else a custom
    // size of these inches (QMMakeCustomPageSize), else the default
    // printer's; then the page area follows.
    void SetPageSize(double widthInches, double heightInches);
    void SetPageSizeByName(const std::string& name);
    // The known size nearest the default printer's paper, or US Letter.
    static QMPageSize GetPrinterPageSize();

    // The engine shows pages: the page area repeats downwards, one paper
    // rectangle a page.
    void SetPageDisplay(QMPageDisplay display);
    bool IsPageDisplayOn() const;
    // The paper rectangle becomes the engine's page area, centred in a
    // wider window when the margin flag asks; pages are shown and laid out
    // again (call it after the reserves changed).
    void SetPageArea(const QMRect& paper);
    // The page origin becomes where the engine's page area lies now.
    void StorePageOrigin();
    // Centred again (a new zoom, a window of another width), the pages keep
    // their new place as the page origin.
    void CenterPageInView() override;
    void ShowPages();
    void HidePages();
    // Pages shown without changing the user's choice (around printing).
    void LayOutPages();
    // Line spacing of the whole text: -1 very tight, 0 tight, 1 normal, 2
    // loose. Setting it lays every line out again; other values are kept
    // within that range.
    int32_t GetLeadingLevel() const { return GetDisplayData().lineHeightAdjustment; }
    void SetLeadingLevel(int32_t level);
    bool IsPageView() const { return fPageData.pageView; }
    virtual void AfterPageLayout() {}

    QMMultiPageData& GetPageData() { return fPageData; }
    const QMMultiPageData& GetPageData() const { return fPageData; }

    // Space kept free at the top (bottom) of each page: the margin, or the
    // header (footer) and its offset when that is more.
    virtual int32_t GetTopReserve() const;
    virtual int32_t GetBottomReserve() const;
    // Where the header (footer) text of a page sits.
    QMRect GetHeaderRect(const QMRect& pageRect) const;
    QMRect GetFooterRect(const QMRect& pageRect) const;
    // Whether page `pageIndex` shows its header (footer): shown, and on
    // the first page only when asked.
    bool ShowsHeaderOn(int32_t pageIndex) const;
    bool ShowsFooterOn(int32_t pageIndex) const;

    // Labels: page index i is labelled formatter(i + N + 1), N the header
    // manager's page-number offset; a label is read back by the parser.
    void SetPageLabelProcs(QMPageLabelFormatter formatter, QMPageLabelParser parser);
    std::string GetPageLabel(int32_t pageIndex) override;
    // The page index of a label, or kQMPageNotFound when the label is not
    // a page number or names a page before the first.
    int32_t ParsePageLabel(const std::string& label) override;
    // The label of the page that holds the position (the page index is the
    // text's, its line's container).
    std::string GetPageLabelAt(const QMTextPosition& position, QMLayout layout) override;

    virtual QMColor GetPageColor(int32_t pageIndex) const;
    // The pages a window shows in a colour of their own (a revised page's
    // paper) that meet `windowArea`, each with its rectangle in the
    // window's pixels: in page view only, where pages stand as sheets.
    struct ColoredPage {
        QMRect rect;
        QMColor color;
    };
    std::vector<ColoredPage> GetColoredPagesIn(const QMRect& windowArea);
    // Whether a page may take a colour other than the background (false
    // here: every page is the background's colour).
    virtual bool ShowsPageColors() const { return false; }
    virtual QMColor GetDeskColor(int32_t pageIndex) const;
    // True when a page in or beside the visible part no longer has the
    // colour its ring was drawn in.
    bool NeedsWholeDrawing() override;

    // Drawn by the engine for every page it paints (pageRect where the page
    // lies on the drawing): on screen the page's background, then the
    // page's extras, then its header and footer where the drawing's clip
    // meets them. False when pages are not shown, and nothing is drawn then.
    bool DrawPageFrame(int32_t pageIndex, const QMRect& pageRect);
    // On screen, the band of the drawing around the page: from the page
    // above to the page below (from the top, to the bottom of the visible
    // area for the first and last page), across the visible width, no page
    // itself touched. In page view it is desk, each page framed by a
    // one-pixel border and a one-pixel ring in its page colour (the desk's
    // where that is the background); otherwise it is background, with a
    // line in the text colour across the middle of each gap. Drawn in
    // device pixels at any zoom, so neighbouring bands paint their shared
    // gap alike.
    void DrawPageBackground(int32_t pageIndex, const QMRect& pageRect);
    // The text of a header field of this type on a page.
    virtual std::unique_ptr<QMHeaderDisplayObject> CreateHeaderDisplayObject(uint32_t fieldType);
    // Each header field of the copy replaced by its text on the page; the
    // copy takes this text's background.
    void FillHeaderFields(QMTxText& copy, int32_t pageIndex);
    // What a derived text draws on every page besides the text; nothing here.
    virtual void DrawPageExtras(QMGraphics&, int32_t /*pageIndex*/, const QMRect& /*pageRect*/) {}
    virtual bool DrawsExtrasWhenPrinting() const { return false; }

    const std::string& GetTitle() const { return fTitle; }
    void SetTitle(const std::string& title) { fTitle = title; }

protected:
    void ReadExtra(QMIStream& in) override;
    void WriteExtra(QMOStream& out) const override;

private:
    void InstallPageHooks();
    enum class QMPagePart { kHeader, kFooter };
    void DrawHeaderOrFooter(QMPagePart part, int32_t pageIndex, const QMRect& pageRect);
    void AdoptPaper(const QMPageSize& paper);

    QMMultiPageData fPageData;
    QMPoint fPageOrigin;
    QMPageLabelFormatter fFormatLabel;
    QMPageLabelParser fParseLabel;
    QMPageSize fPaper;
    std::string fTitle;
    // The header and footer as drawn on the last page, kept for the next.
    std::unique_ptr<QMFilledHeaderText> fFilledHeader;
    std::unique_ptr<QMFilledHeaderText> fFilledFooter;
    // The colour each page's ring was last drawn in on screen.
    std::map<int32_t, QMColor> fDrawnPageColors;
};

// The decimal label of a number, and its strict reading: an optional sign
// and digits, nothing else, within 32 bits.
std::string QMDecimalPageLabel(int32_t number);
std::optional<int32_t> QMParseDecimalPageLabel(const std::string& label);
