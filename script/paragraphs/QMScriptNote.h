#pragma once

// One script note: a small rich text with a name, a type, a colour and its
// creation and modification times (UTC). A note is anchored when a
// paragraph's run lists its ID; an unanchored note belongs to no
// paragraph. Only the seven note colours are ever taken.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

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

    // Black, no times, ID -1, no anchor, an empty text.
    QMScriptNote();

    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }
    // The offset of the paragraph the note was anchored to, or kNoAnchor.
    int32_t GetAnchor() const { return fAnchor; }
    void SetAnchor(int32_t anchor) { fAnchor = anchor; }
    bool HasAnchor() const { return fAnchor != kNoAnchor; }

    const QMColor& GetColor() const { return fColor; }
    // Only a note colour is taken; any other leaves the colour.
    void SetColor(const QMColor& color);
    const std::string& GetType() const { return fType; }
    void SetType(const std::string& type) { fType = type; }
    const std::string& GetName() const { return fName; }
    void SetName(const std::string& name) { fName = name; }
    const boost::posix_time::ptime& GetCreated() const { return fCreated; }
    void SetCreated(const boost::posix_time::ptime& time) { fCreated = time; }
    const boost::posix_time::ptime& GetModified() const { return fModified; }
    void SetModified(const boost::posix_time::ptime& time) { fModified = time; }

    // The note's own text, shared by copies of the note.
    QMTxText& GetText() const { return *fText; }

private:
    int32_t fID = -1;
    int32_t fAnchor = kNoAnchor;
    QMColor fColor;
    std::string fType;
    std::string fName;
    boost::posix_time::ptime fCreated;
    boost::posix_time::ptime fModified;
    std::shared_ptr<QMTxText> fText;
};
