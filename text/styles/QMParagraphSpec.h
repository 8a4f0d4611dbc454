#pragma once

// A complete paragraph format. Lengths are points (1/72 inch); the right
// indent is where lines end, measured from the same origin as the left
// indent (612 = 8.5 inches), not a distance from the right edge. Spacing
// is 16.16 fixed point with single spacing 0 (0x18000 one and a half,
// 0x20000 double, 0x30000 triple).

#include <cstdint>

#include "QMStyleSheetID.h"

// Leading codes.
enum QMLeading : int32_t { kQMLeadingVeryTight = -2, kQMLeadingTight = -1, kQMLeadingRegular = 0, kQMLeadingLoose = 1 };

enum QMParagraphAlignment : int32_t {
    kQMAlignLeft = 0,
    kQMAlignCenter = 1,
    kQMAlignRight = 2,
    kQMAlignFull = 3,
    kQMAlignForceLeft = 4,
    kQMAlignForceRight = 5,
};

class QMParagraphSpec : public QMStreamObject {
public:
    static constexpr int32_t kDefaultRightIndent = 612;
    // No space before a paragraph is taller than the tallest page (200
    // inches), in points or in lines alike: a value read from outside is
    // kept within this, so that it times a line height stays in range.
    static constexpr int32_t kMostSpaceBefore = 200 * 72;

    QMParagraphSpec() = default;
    static QMParagraphSpec QMParagraphSpecWithValues(const QMStyleSheetID& id, int32_t firstIndent, int32_t leftIndent,
                                                     int32_t rightIndent, int32_t spaceBefore, int32_t spacing,
                                                     int32_t leading, bool newPage, int32_t alignment);

    // "StyleSheetID" (a record), "FirstIndent", "LeftIndent", "SpaceAfter"
    // (the right indent), "SpaceBefore", "Spacing", "NewPage", "Alignment",
    // "Leading".
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    virtual void SetStyleSheetID(const QMStyleSheetID& id) { fStyleSheetID = id; }
    virtual void SetFirstIndent(int32_t value) { fFirstIndent = value; }
    virtual void SetLeftIndent(int32_t value) { fLeftIndent = value; }
    virtual void SetRightIndent(int32_t value) { fRightIndent = value; }
    virtual void SetSpaceBefore(int32_t value) { fSpaceBefore = value; }
    virtual void SetSpacing(int32_t value) { fSpacing = value; }
    virtual void SetLeading(int32_t value) { fLeading = value; }
    virtual void SetNewPage(bool value) { fNewPage = value; }
    virtual void SetAlignment(int32_t value) { fAlignment = value; }

    QMStyleSheetID GetStyleSheetID() const { return fStyleSheetID; }
    int32_t GetFirstIndent() const { return fFirstIndent; }
    int32_t GetLeftIndent() const { return fLeftIndent; }
    int32_t GetRightIndent() const { return fRightIndent; }
    int32_t GetSpaceBefore() const { return fSpaceBefore; }
    int32_t GetSpacing() const { return fSpacing; }
    int32_t GetLeading() const { return fLeading; }
    bool GetNewPage() const { return fNewPage; }
    int32_t GetAlignment() const { return fAlignment; }

    // Same paragraph style (by magnitude) and every number equal; the style
    // id and the consistent flag are not compared.
    bool Equals(const QMParagraphSpec& other) const;

private:
    QMStyleSheetID fStyleSheetID;
    int32_t fFirstIndent = 0;
    int32_t fLeftIndent = 0;
    int32_t fRightIndent = kDefaultRightIndent;
    int32_t fSpaceBefore = 0;
    int32_t fSpacing = 0;
    int32_t fLeading = kQMLeadingRegular;
    bool fNewPage = false;
    int32_t fAlignment = kQMAlignLeft;
};
