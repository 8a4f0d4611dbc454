#pragma once

// One script note: a small rich text with a name, a type, a colour and its
// creation and modification times (UTC). A note is anchored when a
// paragraph's run lists its ID; an unanchored note belongs to no
// paragraph. Only the seven note colours are ever taken. Every change
// made through a setter stamps the modified time with the process clock's
// wall time, so a faked clock fixes it in tests.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/date_time/posix_time/ptime.hpp>

#include "QMColor.h"

class QMTxText;

// Red, orange, yellow, green, blue, purple, grey: the note colours 1 to 7
// ("None", 0, is no colour of its own).
inline constexpr std::array<QMColor, 7> kQMNoteColors = {
    QMColor(0xFFFF, 0x0000, 0x0000), QMColor(0xFFFF, 0xC8C8, 0x0000), QMColor(0xFFFF, 0xFFFF, 0x0000),
    QMColor(0x0000, 0xFFFF, 0x0000), QMColor(0x0000, 0x0000, 0xFFFF), QMColor(0x8989, 0x5757, 0xCFCF),
    QMColor(0x8080, 0x8080, 0x8080)};

bool IsNoteColor(const QMColor& color);

class QMScriptNote {
public:
    static constexpr int32_t kNoAnchor = -1;

    // Black, no times, ID -1, no anchor, unnumbered, an empty text.
    QMScriptNote();

    // Colour 1 to 7 of the palette; black for any other index.
    static QMColor ColorForIndex(int32_t index);
    // 1 to 7 for an exact palette colour, 0 for any other.
    static int32_t IndexOfColor(const QMColor& color);

    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }
    // The offset of the paragraph the note was anchored to, or kNoAnchor.
    int32_t GetAnchor() const { return fAnchor; }
    void SetAnchor(int32_t anchor) { fAnchor = anchor; }
    bool HasAnchor() const { return fAnchor != kNoAnchor; }

    // The note's place (1, 2, 3 ...) among the anchored notes in text
    // order, with the page label and scene number of its paragraph; -1 and
    // empty while the note is anchored nowhere. Only renumbering sets them.
    int32_t GetNumber() const { return fNumber; }
    void SetNumber(int32_t number) { fNumber = number; }
    bool IsNumbered() const { return fNumber != -1; }
    const std::string& GetPageText() const { return fPageText; }
    void SetPageText(const std::string& text) { fPageText = text; }
    const std::string& GetSceneText() const { return fSceneText; }
    void SetSceneText(const std::string& text) { fSceneText = text; }

    // The setters below stamp the modified time before they change the
    // note. A colour outside the palette is ignored: no change, no stamp.
    const QMColor& GetColor() const { return fColor; }
    void SetColor(const QMColor& color);
    const std::string& GetType() const { return fType; }
    void SetType(const std::string& type);
    const std::string& GetName() const { return fName; }
    void SetName(const std::string& name);
    // The body becomes a copy of the source, styles included.
    void SetText(const QMTxText& source);
    // Modified time = now (the process clock's wall time), in UTC.
    void Touch();
    const boost::posix_time::ptime& GetCreated() const { return fCreated; }
    void SetCreated(const boost::posix_time::ptime& time) { fCreated = time; }
    const boost::posix_time::ptime& GetModified() const { return fModified; }
    void SetModified(const boost::posix_time::ptime& time) { fModified = time; }

    // The note's own text, shared by copies of the note.
    QMTxText& GetText() const { return *fText; }

private:
    int32_t fID = -1;
    int32_t fAnchor = kNoAnchor;
    int32_t fNumber = -1;
    std::string fPageText;
    std::string fSceneText;
    QMColor fColor;
    std::string fType;
    std::string fName;
    boost::posix_time::ptime fCreated;
    boost::posix_time::ptime fModified;
    std::shared_ptr<QMTxText> fText;
};
