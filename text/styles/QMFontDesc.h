#pragma once

// A character format with a valid marker per attribute. As a query result
// (the format of a range) an attribute that differs inside the range is
// not valid; as a change request only the valid attributes are applied.
// The style bits have a mask of their own: SetStyle marks exactly the bits
// it sets as valid, so applying it adds those bits and leaves the others.

#include <string>

#include "QMFontSpec.h"

// The application's default font name, or empty text without an application.
std::string GetDefaultFontName();

class QMFontDesc : public QMFontSpec {
public:
    // Nothing valid: the default font, 12 points, no style, window text on
    // window colour.
    QMFontDesc();
    QMFontDesc(const QMFontDesc&) = default;
    QMFontDesc& operator=(const QMFontDesc&) = default;

    // Everything valid.
    static QMFontDesc QMFontDescFromSpec(const QMFontSpec& spec);
    static QMFontDesc QMFontDescWithName(const std::string& name);
    static QMFontDesc QMFontDescWithSize(int32_t size);
    // The style becomes exactly these bits: every bit valid.
    static QMFontDesc QMFontDescWithStyles(int32_t bits);
    // Adds the bits: only they are valid, and set.
    static QMFontDesc QMFontDescAddingStyles(int32_t bits);
    // Removes the bits: only they are valid, and clear.
    static QMFontDesc QMFontDescClearingStyles(int32_t bits);
    static QMFontDesc QMFontDescWithTextColor(const QMColor& color);
    static QMFontDesc QMFontDescWithBackgroundColor(const QMColor& color);
    static QMFontDesc QMFontDescWithCustomStyle(int32_t value);
    static QMFontDesc QMFontDescWithAdornmentStyle(int32_t value);

    // The keys of QMFontSpec, then "FontValid", "SizeValid", "ValidStyles",
    // "TextColorValid", "BackgroundColorValid", "CustomStyleValid",
    // "AdornmentStyleValid".
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Each setter marks its attribute valid and stores the value.
    void SetName(const std::string& name) override;
    void SetSize(int32_t size) override;
    void SetStyle(int32_t style) override;
    void SetTextColor(const QMColor& color) override;
    void SetBackgroundColor(const QMColor& color) override;
    void SetCustomStyle(int32_t style) override;
    void SetAdornmentStyle(int32_t style) override;

    // The markers alone; the values stay.
    bool IsFontValid() const { return fFontValid; }
    void SetFontValid(bool valid) { fFontValid = valid; }
    bool IsSizeValid() const { return fSizeValid; }
    void SetSizeValid(bool valid) { fSizeValid = valid; }
    int32_t GetValidStyles() const { return fValidStyles; }
    void SetValidStyles(int32_t mask) { fValidStyles = mask; }
    bool IsTextColorValid() const { return fTextColorValid; }
    void SetTextColorValid(bool valid) { fTextColorValid = valid; }
    bool IsBackgroundColorValid() const { return fBackgroundColorValid; }
    void SetBackgroundColorValid(bool valid) { fBackgroundColorValid = valid; }
    bool IsCustomStyleValid() const { return fCustomStyleValid; }
    void SetCustomStyleValid(bool valid) { fCustomStyleValid = valid; }
    bool IsAdornmentStyleValid() const { return fAdornmentStyleValid; }
    void SetAdornmentStyleValid(bool valid) { fAdornmentStyleValid = valid; }

    // The six markers to the flag; the style mask to all bits or none.
    void SetAllValid(bool valid);
    bool IsAnyValid() const;

    // Equal markers and, for each valid attribute, equal values; with any
    // valid style bit the whole style words are compared.
    bool Equals(const QMFontDesc& other) const;
    bool NotEquals(const QMFontDesc& other) const { return !Equals(other); }

private:
    bool fFontValid = false;
    bool fSizeValid = false;
    int32_t fValidStyles = 0;
    bool fTextColorValid = false;
    bool fBackgroundColorValid = false;
    bool fCustomStyleValid = false;
    bool fAdornmentStyleValid = false;
};
