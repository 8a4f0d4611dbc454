#pragma once

// A complete character format: font name, size in points, style bits, text
// and background colours, the revision set that last changed the
// characters (custom style, 0 for none) and a drawing mark (adornment
// style, -1 for a word the background spelling check found misspelled).

#include "QMColor.h"
#include "QMStreamObject.h"

#include <cstdint>
#include <string>

// The largest size in points that a document's text takes. The text
// engine holds a size as 16.16 fixed point and multiplies it into line
// heights at device resolution: a size read from outside is kept within
// this, which the font dialog's sizes are far below.
inline constexpr int32_t kQMLargestFontSize = 1638;

class QMFontSpec : public QMStreamObject {
public:
    QMFontSpec(std::string name, int32_t size, int32_t style, const QMColor& textColor,
               const QMColor& backgroundColor, int32_t customStyle, int32_t adornmentStyle);

    // Each value under its key: "Name", "Size", "Style", "TextColor",
    // "BackgroundColor", "CustomStyle", "AdornmentStyle".
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    virtual void SetName(const std::string& name) { fName = name; }
    virtual void SetSize(int32_t size) { fSize = size; }
    virtual void SetStyle(int32_t style) { fStyle = style; }
    virtual void SetTextColor(const QMColor& color) { fTextColor = color; }
    virtual void SetBackgroundColor(const QMColor& color) { fBackgroundColor = color; }
    virtual void SetCustomStyle(int32_t style) { fCustomStyle = style; }
    virtual void SetAdornmentStyle(int32_t style) { fAdornmentStyle = style; }

    std::string GetName() const { return fName; }
    int32_t GetSize() const { return fSize; }
    int32_t GetStyle() const { return fStyle; }
    QMColor GetTextColor() const { return fTextColor; }
    QMColor GetBackgroundColor() const { return fBackgroundColor; }
    int32_t GetCustomStyle() const { return fCustomStyle; }
    int32_t GetAdornmentStyle() const { return fAdornmentStyle; }

    // True when every bit of the mask is set in the style.
    bool HasStyles(int32_t mask) const { return (fStyle & mask) == mask; }

    // Every value equal, the name byte for byte (case matters).
    bool Equals(const QMFontSpec& other) const { return *this == other; }

    friend bool operator==(const QMFontSpec& a, const QMFontSpec& b) {
        return a.fName == b.fName && a.fSize == b.fSize && a.fStyle == b.fStyle && a.fTextColor == b.fTextColor &&
               a.fBackgroundColor == b.fBackgroundColor && a.fCustomStyle == b.fCustomStyle &&
               a.fAdornmentStyle == b.fAdornmentStyle;
    }

private:
    std::string fName;
    int32_t fSize;
    int32_t fStyle;
    QMColor fTextColor;
    QMColor fBackgroundColor;
    int32_t fCustomStyle;
    int32_t fAdornmentStyle;
};
