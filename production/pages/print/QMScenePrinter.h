#pragma once

// Prints a script's scenes page after page under a one-line heading (the
// job name on the left, "Page n" on the right), so many scenes to a page
// as the kind of printout holds: index cards (QMIndexCardPrinter) or the
// outline (QMOutlinePrinter). The scenes come from the script itself, in
// text order: all of them, or only those chosen (the selection flag).
//
// Geometry is in points with (0, 0) at the paper's corner: the page
// rectangle is the device's printable rectangle, within the paper.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QMFontSpec.h"
#include "QMPrintMgr.h"
#include "QMRect.h"

class QMGraphics;
class QMPrintContext;
class QMSPDocument;
class QMScript;

class QMScenePrinter : public QMPrintMgr {
public:
    // `selected`: indexes of the scenes chosen in the pane (kept sorted,
    // without repeats; indexes beyond the script are dropped).
    QMScenePrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script, const std::vector<int32_t>& selected);
    ~QMScenePrinter() override;

    // The print dialog; false when it was cancelled.
    bool Prepare() override;
    // Nothing when there is no page to print; else the job.
    void Print() override;
    // Whether Prepare goes on at once, without the print dialog.
    void SetSkipDialog(bool skip) { fSkipDialog = skip; }

    // Print only the chosen scenes.
    void SetSelectionOnly(bool only) { fSelectionOnly = only; }
    bool IsSelectionOnly() const { return fSelectionOnly; }
    const std::set<int32_t>& GetSelectedItems() const { return fSelected; }

    int32_t GetPageCount() const;
    // The scene indexes printed on page `page` (from 0), in order.
    std::vector<int32_t> ItemsOfPage(int32_t page) const;

    virtual int32_t GetItemsPerPage() const = 0;
    virtual bool HasGrayBackground() const { return false; }
    virtual void PreparePage(QMGraphics&) {}
    virtual void DrawItem(QMGraphics& graphics, int32_t item, int32_t position) = 0;
    // Below the heading.
    virtual QMRect GetBodyRect() const;

    // The page while a job runs.
    const QMRect& GetPageRect() const { return fPage; }
    // The height of the heading line.
    int32_t GetHeadingHeight() const { return fHeadingHeight; }
    static QMFontSpec HeadingFont();
    // The light gray behind the cards.
    static const QMColor& LightGray();

protected:
    QMScript& GetScript() const;
    virtual std::string JobTitlePrefix() const = 0;
    // The part of the page below a heading line this high.
    static QMRect BodyBelowHeading(const QMRect& page, int32_t headingHeight);

private:
    class Job;
    bool PrintPage(QMPrintContext& context, int32_t page);
    void DrawHeading(QMGraphics& graphics, int32_t page);

    std::string fJobName;
    QMSPDocument* fScript;
    std::set<int32_t> fSelected;
    bool fSelectionOnly = false;
    bool fSkipDialog = false;
    QMRect fPage;
    int32_t fHeadingHeight = 0;
};

namespace QMScenePrinterTexts {
inline constexpr const char* kPage = "Page ";
}  // namespace QMScenePrinterTexts
