#pragma once

// The header and footer of a paginated text: two small rich texts shown at
// the top and bottom of the pages, whose embedded fields (page number,
// date, scene, label, revisions) are filled in per page, with whether each
// is shown, on the first page too, and the starting page number.
//
// A new header reads "<page>." right-aligned at 7.25 inches and is hidden
// on the first page; a new footer is a single space and hidden.
//
// Binary record, no keys: the header text and the footer text as records,
// header visible, footer visible, header on the first page, footer on the
// first page (bools), starting page (int32). Page index i has the page
// number starting page + i + 1.

#include <cstdint>
#include <memory>

#include "QMColor.h"
#include "QMRect.h"
#include "QMStreamObject.h"

class QMTxText;

// Whether a header or footer is printed at all, and whether it is printed
// on the first page too.
enum class QMShown { kHidden, kShown };
// How the lines of the laid-out copies stand: as high as their faces, or
// on the screenplay grid of the script whose pages they head.
enum class QMHeaderLines { kFace, kGrid };
enum class QMOnFirstPage { kNo, kYes };

// Heights measured some other way than laying out the texts (tests of
// page reserves, previews of texts not built yet).
class QMHeaderTexts {
public:
    virtual ~QMHeaderTexts() = default;
    virtual int32_t GetHeaderHeight(const QMRect& pageRect) const = 0;
    virtual int32_t GetFooterHeight(const QMRect& pageRect) const = 0;
};

// Field types of the embedded header fields.
namespace QMHeaderField {
inline constexpr uint32_t kPage = 1;
inline constexpr uint32_t kDate = 2;
inline constexpr uint32_t kScene = 3;
inline constexpr uint32_t kLabel = 4;
inline constexpr uint32_t kActiveRevision = 5;
inline constexpr uint32_t kCollatedRevisions = 6;
// "Page #", "Date", "Scene #", "Label", "Active Revision",
// "Collated Revisions"; empty for another type.
const char* Name(uint32_t type);
}  // namespace QMHeaderField

class QMHeaderMgr : public QMStreamObject {
public:
    // Needs the text engine: makes both texts and resets them.
    QMHeaderMgr();
    ~QMHeaderMgr() override;
    QMHeaderMgr(const QMHeaderMgr&) = delete;
    QMHeaderMgr& operator=(const QMHeaderMgr&) = delete;

    // Reads over the current values; a record that ends early leaves the
    // rest as it was.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // The header becomes the page number followed by "."; the footer a
    // single space. Both in the default font at 12 points, right-aligned
    // with the right indent at 522 points and the left at 90.
    virtual void ResetHeader();
    virtual void ResetFooter();

    QMTxText& GetHeaderText() const { return *fHeader; }
    QMTxText& GetFooterText() const { return *fFooter; }
    // A copy laid out for the page area; the caller's.
    std::unique_ptr<QMTxText> CreateHeaderText(const QMRect& pageArea) const;
    std::unique_ptr<QMTxText> CreateFooterText(const QMRect& pageArea) const;

    bool IsHeaderShown() const { return fHeaderShown; }
    bool IsFooterShown() const { return fFooterShown; }
    bool IsHeaderOnFirstPage() const { return fHeaderOnFirstPage; }
    bool IsFooterOnFirstPage() const { return fFooterOnFirstPage; }
    int32_t GetPageNumberOffset() const { return fStartingPage; }
    void SetHeaderShown(QMShown shown, QMOnFirstPage onFirstPage);
    void SetFooterShown(QMShown shown, QMOnFirstPage onFirstPage);
    void SetPageNumberOffset(int32_t offset) { fStartingPage = offset; }
    // Measure with these instead of the texts (null: the texts again).
    void SetTexts(std::shared_ptr<const QMHeaderTexts> texts) { fTexts = std::move(texts); }
    // The copies drawn and measured lay their lines out so (kFace until
    // set).
    void SetLines(QMHeaderLines lines);

    // The height of the text laid out for the page rectangle, each field
    // counted as "XX" so that a longer page number never changes it; 0 for
    // a text that is not shown. Kept until the rectangle or the text
    // changes.
    int32_t GetHeaderHeight(const QMRect& pageRect) const;
    int32_t GetFooterHeight(const QMRect& pageRect) const;
    // A number that changes whenever the header (footer) text may have
    // changed, and only then: making a copy, which stamps the text's engine
    // document anew, leaves it as it was. Unique across texts.
    uint64_t GetHeaderVersion() const { return Version(*fHeader, fHeaderVersion); }
    uint64_t GetFooterVersion() const { return Version(*fFooter, fFooterVersion); }
    // After the texts were changed in place: heights are measured anew.
    void ForgetHeights() {
        fHeaderCache = {};
        fFooterCache = {};
    }

    // Both texts record the colour, or their engine documents take it.
    void SetTextsBackground(const QMColor& color);
    void ApplyTextsBackground(const QMColor& color);

private:
    // The text's engine document as last seen: any edit or format change
    // gives it another stamp, and then the text another version.
    struct TextVersion {
        uint64_t stamp = 0;
        uint64_t version = 0;
    };
    struct HeightCache {
        QMRect rect;
        int32_t height = -1;
        uint64_t textVersion = 0;  // of the text as it was measured
    };
    static uint64_t Version(const QMTxText& text, TextVersion& version);
    static std::unique_ptr<QMTxText> Copy(const QMTxText& text, const QMRect& pageArea, TextVersion& version,
                                          QMHeaderLines lines);
    static int32_t MeasureHeight(const QMTxText& text, const QMRect& pageRect, HeightCache& cache,
                                 TextVersion& version, QMHeaderLines lines);

    std::unique_ptr<QMTxText> fHeader;
    std::unique_ptr<QMTxText> fFooter;
    bool fHeaderShown = true;
    bool fFooterShown = false;
    bool fHeaderOnFirstPage = false;
    bool fFooterOnFirstPage = true;
    int32_t fStartingPage = 0;
    QMHeaderLines fLines = QMHeaderLines::kFace;
    std::shared_ptr<const QMHeaderTexts> fTexts;
    mutable HeightCache fHeaderCache;
    mutable HeightCache fFooterCache;
    mutable TextVersion fHeaderVersion;
    mutable TextVersion fFooterVersion;
};
