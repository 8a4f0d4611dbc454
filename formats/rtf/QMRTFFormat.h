#pragma once

// The formatting an RTF reader carries through the file: saved when a
// group opens and given back when it closes. Indents are in points; -1
// means the file gave none.

#include <cstdint>
#include <string>

// The script font a file that names none gets.
inline constexpr const char* kQMRTFDefaultFont = "Courier Quillmate";

struct QMRTFFormat {
    std::string fontName = kQMRTFDefaultFont;
    int32_t size = 12;
    // The style bits of QMFontSpec: 0x1 bold, 0x2 italic, 0x4 underline,
    // 0x80 double, 0x100 word, 0x200 dotted underline, 0x800 strike-through,
    // 0x8000 capitals.
    int32_t style = 0;
    // 0 left, 1 centred, 2 right, 3 justified.
    int32_t alignment = 0;
    // The element type code a script paragraph takes (2 General).
    int32_t elementType = 2;
    // The style sheet's style of the paragraph (\sN); -1 for none.
    int32_t styleNumber = -1;
    int32_t firstIndent = -1;
    // Where lines end, measured from the left edge of the page area.
    int32_t rightPosition = -1;
    int32_t leftIndent = -1;
    // How many characters stand in for a \u character after it.
    int32_t unicodeSkip = 1;
};

// A style of the file's style sheet as a script's element would take it;
// lengths in points.
struct QMRTFStyle {
    std::string name;
    int32_t basedOn = -1;  // \sbasedon
    int32_t next = -1;     // \snext: the style after a return
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;  // from the right edge of the page area
    int32_t spaceBefore = 0;
    int32_t size = 12;
    bool capitals = false;
};

// Receives the text an RTF reader takes from the file, in runs of one
// format each. A run that is a lone paragraph mark ("\r") carries no
// format of its own.
class QMRTFSink {
public:
    virtual ~QMRTFSink() = default;
    virtual void Write(const std::string& text, const QMRTFFormat& format) = 0;
    // The width of the page area in points, which a right indent is
    // measured from; 0 where there is no page.
    virtual int32_t GetPageWidth() { return 0; }
};
