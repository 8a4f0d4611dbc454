/*
 * Pairs the values inherited from QMParagraphSpec with one marker per attribute, so that an object
 * can describe part of a format. The getters come from the spec and know nothing of the markers,
 * so a caller asks the marker before it relies on a value. The setters override the spec's virtual
 * ones, which lets code holding a plain spec reference fill in a description. Equals weighs two
 * descriptions as wholes, the Matches queries one attribute at a time.
 */
#pragma once

// A paragraph format with a valid marker per attribute, used like
// QMFontDesc: a query answers only what holds throughout the range, a
// change applies only what is valid.

#include "QMParagraphSpec.h"

class QMParagraphDesc : public QMParagraphSpec {
public:
    // Every marker starts false while the values start at the spec's defaults: GetRightIndent()
    // answers 612 here although IsRightIndentValid() is false.
    QMParagraphDesc() = default;
    QMParagraphDesc(const QMParagraphDesc&) = default;
    QMParagraphDesc& operator=(const QMParagraphDesc&) = default;

    static QMParagraphDesc QMParagraphDescFromSpec(const QMParagraphSpec& spec);
    static QMParagraphDesc QMParagraphDescWithStyleSheetID(const QMStyleSheetID& id);
    static QMParagraphDesc QMParagraphDescWithFirstIndent(int32_t value);
    static QMParagraphDesc QMParagraphDescWithLeftIndent(int32_t value);
    static QMParagraphDesc QMParagraphDescWithRightIndent(int32_t value);
    static QMParagraphDesc QMParagraphDescWithSpaceBefore(int32_t value);
    static QMParagraphDesc QMParagraphDescWithSpacing(int32_t value);
    static QMParagraphDesc QMParagraphDescWithLeading(int32_t value);
    static QMParagraphDesc QMParagraphDescWithNewPage(bool value);
    static QMParagraphDesc QMParagraphDescWithAlignment(int32_t value);
    static QMParagraphDesc QMParagraphDescWithIndents(int32_t first, int32_t left, int32_t right);

    // The keys of QMParagraphSpec, then "StyleSheetIDValid",
    // "LeftIndentValid", "RightIndentValid", "FirstIndentValid",
    // "SpaceBeforeValid", "SpacingValid", "PageBreakValid",
    // "AlignmentValid", "LeadingValid".
    void Read(QMIStream& in) override;
    // The right indent's value has the key "SpaceAfter", as in the spec, but its marker has the
    // key "RightIndentValid".
    void Write(QMOStream& out) const override;

    // Each setter marks its attribute valid and stores the value.
    void SetStyleSheetID(const QMStyleSheetID& id) override;
    // QMParagraphSpec::Read assigns its fields directly and does not pass through these setters,
    // so reading values alone turns no marker on; the markers have keys of their own.
    void SetFirstIndent(int32_t value) override;
    void SetLeftIndent(int32_t value) override;
    void SetRightIndent(int32_t value) override;
    void SetSpaceBefore(int32_t value) override;
    void SetSpacing(int32_t value) override;
    void SetLeading(int32_t value) override;
    void SetNewPage(bool value) override;
    void SetAlignment(int32_t value) override;

    // All markers equal and every valid attribute equal (paragraph styles
    // by magnitude).
    virtual bool Equals(const QMParagraphDesc& other) const;
    // Goes through the virtual Equals, so a subclass that redefines equality gets the matching
    // inequality. That Equals hides the spec's non-virtual one: compared through QMParagraphSpec
    // references, two descriptions are judged without their markers.
    virtual bool NotEquals(const QMParagraphDesc& other) const { return !Equals(other); }

    // The markers alone; the values stay.
    bool IsStyleSheetIDValid() const { return fStyleSheetIDValid; }
    void SetStyleSheetIDValid(bool valid) { fStyleSheetIDValid = valid; }
    bool IsFirstIndentValid() const { return fFirstIndentValid; }
    void SetFirstIndentValid(bool valid) { fFirstIndentValid = valid; }
    bool IsLeftIndentValid() const { return fLeftIndentValid; }
    void SetLeftIndentValid(bool valid) { fLeftIndentValid = valid; }
    bool IsRightIndentValid() const { return fRightIndentValid; }
    // Turning the marker on without a setter call vouches for whatever is stored, which is 612 in
    // a new object.
    void SetRightIndentValid(bool valid) { fRightIndentValid = valid; }
    bool IsSpaceBeforeValid() const { return fSpaceBeforeValid; }
    void SetSpaceBeforeValid(bool valid) { fSpaceBeforeValid = valid; }
    bool IsSpacingValid() const { return fSpacingValid; }
    void SetSpacingValid(bool valid) { fSpacingValid = valid; }
    bool IsLeadingValid() const { return fLeadingValid; }
    void SetLeadingValid(bool valid) { fLeadingValid = valid; }
    // The marker of the value that the spec calls NewPage.
    bool IsPageBreakValid() const { return fPageBreakValid; }
    void SetPageBreakValid(bool valid) { fPageBreakValid = valid; }
    bool IsAlignmentValid() const { return fAlignmentValid; }
    void SetAlignmentValid(bool valid) { fAlignmentValid = valid; }
    void SetAllValid(bool valid);

    // Both mark the attribute valid and the values agree.
    bool MatchesStyleSheetID(const QMParagraphDesc& other) const;
    // Two descriptions that both lack the attribute do not match here, though Equals can still
    // hold for them.
    bool MatchesFirstIndent(const QMParagraphDesc& other) const;
    bool MatchesLeftIndent(const QMParagraphDesc& other) const;
    bool MatchesRightIndent(const QMParagraphDesc& other) const;
    bool MatchesSpaceBefore(const QMParagraphDesc& other) const;
    bool MatchesSpacing(const QMParagraphDesc& other) const;
    bool MatchesLeading(const QMParagraphDesc& other) const;
    bool MatchesNewPage(const QMParagraphDesc& other) const;
    bool MatchesAlignment(const QMParagraphDesc& other) const;

private:
    // Only the markers live here; the values are private to QMParagraphSpec and are reached
    // through its setters and getters.
    bool fStyleSheetIDValid = false;
    bool fLeftIndentValid = false;
    bool fRightIndentValid = false;
    bool fFirstIndentValid = false;
    bool fSpaceBeforeValid = false;
    bool fSpacingValid = false;
    bool fLeadingValid = false;
    bool fPageBreakValid = false;
    bool fAlignmentValid = false;
};
