#pragma once

// Reads and sets character attributes of a range of a text object: each
// query answers a value and whether the whole range holds it. A query of
// the empty range at the caret asks about the selection itself, so that
// the typing style answers. Setters change only the attribute they name.

#include <cstdint>
#include <string>

#include "QMColor.h"
#include "QMTextOptions.h"

class QMFontDesc;
class QMRangeSpec;
class QMTxText;
struct TxRange;
struct TxStyleInfo;

template <class T>
struct QMUniformValue {
    T value{};
    bool uniform = false;
};

// Style bits (engine attributes 0 to 27) and the bits that agree
// throughout the range.
struct QMStyleBits {
    int32_t bits = 0;
    int32_t uniformBits = 0;
};

class QMEmbeddedRefIterator {
public:
    explicit QMEmbeddedRefIterator(QMTxText& text) : fText(&text) {}

    QMStyleBits GetStyleBits(const QMRangeSpec& range) const;
    QMUniformValue<int32_t> GetCustomStyle(const QMRangeSpec& range) const;
    QMUniformValue<int32_t> GetAdornmentStyle(const QMRangeSpec& range) const;
    // Whole points.
    QMUniformValue<int32_t> GetPointSize(const QMRangeSpec& range) const;
    QMUniformValue<QMColor> GetTextColor(const QMRangeSpec& range) const;
    QMUniformValue<QMColor> GetBackgroundColor(const QMRangeSpec& range) const;
    QMUniformValue<std::string> GetFontName(const QMRangeSpec& range) const;

    // The attributes selected by mask become on or off as bits say.
    void SetStyleBits(int32_t bits, int32_t mask, int32_t drawMode, const QMRangeSpec& range);
    // Nothing when the range already holds the value throughout.
    void SetCustomStyle(int32_t value, int32_t drawMode, const QMRangeSpec& range);
    void SetAdornmentStyle(int32_t value, int32_t drawMode, const QMRangeSpec& range);
    void SetFontName(const std::string& name, int32_t drawMode, const QMRangeSpec& range);
    void SetPointSize(int32_t points, int32_t drawMode, const QMRangeSpec& range);
    void SetTextColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range);
    void SetBackgroundColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range);
    // The point size, style bits, colours, custom style and adornment style
    // that the description holds valid, set together in one pass over the
    // range's runs, as the setters above set each (its font name is not);
    // where they go to the typing style, one after another by those setters.
    void SetStyleFields(const QMFontDesc& desc, int32_t drawMode, const QMRangeSpec& range);

private:
    // The resolved range, or null for the caret (the selection).
    const TxRange* Resolve(const QMRangeSpec& range, TxRange& storage) const;
    // Sets the fields of `style` that `mask` marks over the range.
    void SetMasked(const TxStyleInfo& style, const TxStyleInfo& mask, int32_t drawMode, const QMRangeSpec& range);
    QMUniformValue<int32_t> GetAttribute(int index, const QMRangeSpec& range) const;
    void SetAttribute(int index, int32_t value, int32_t drawMode, const QMRangeSpec& range);

    QMTxText* fText;  // not owned
};
