#pragma once

// What drawing reads of a script's revision tracking: its revision sets
// (an ordered list; a set's level is its index) and how the writer chose
// to show them. The sets and their manager are kept by the script.

#include <cstdint>
#include <string>

#include "QMColor.h"

class QMRevisionObject {
public:
    QMRevisionObject(int32_t id, const QMColor& color, int32_t style, std::string mark)
        : fID(id), fColor(color), fStyle(style), fMark(std::move(mark)) {}

    int32_t GetID() const { return fID; }
    QMColor GetColor() const { return fColor; }
    // Bit n sets style attribute n.
    int32_t GetStyle() const { return fStyle; }
    // Drawn in the margin; may be empty.
    const std::string& GetMark() const { return fMark; }

private:
    int32_t fID;
    QMColor fColor;
    int32_t fStyle;
    std::string fMark;
};

// Display modes.
inline constexpr int32_t kQMRevisionsByPage = 1;

class QMRevisionMgr {
public:
    virtual ~QMRevisionMgr() = default;
    // The set being typed; null when there is none.
    virtual const QMRevisionObject* GetActiveRevision() const = 0;
    virtual const QMRevisionObject* FindRevision(int32_t id) const = 0;
    virtual bool GetRevisionMode() const = 0;
    virtual bool GetShowAllSets() const = 0;
    virtual bool GetShowAllMarks() const = 0;
    // kQMRevisionsByPage: each page shows the revisions of its highest set.
    virtual int32_t GetDisplayMode() const = 0;
};

// A text whose runs carry revision ids (the script's text): its revision
// manager, the comparison flag, the revision id a line's margin mark will
// show, and the revision id of the page that holds an offset.
class QMRevisionSource {
public:
    virtual ~QMRevisionSource() = default;
    virtual const QMRevisionMgr& GetRevisionMgr() const = 0;
    // Set for a text that shows the result of a script comparison.
    virtual bool IsComparison() const = 0;
    virtual int32_t GetPendingRevisionID() const = 0;
    virtual void SetPendingRevisionID(int32_t id) = 0;
    // The page's level plus one, or -1.
    virtual int32_t GetPageRevisionID(int32_t offset) const = 0;
};
