#pragma once

// What a script text's margins show beside its lines: the scene numbers
// of its scene headings, the mark of the revision set a line belongs to
// and a marker for a paragraph that carries script notes. The script text
// answers it (beside QMRevisionSource); the paragraph drawing procedure
// reads it, so text drawing never sees the script or its managers.

#include <cstdint>
#include <optional>
#include <string>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMGenericRange.h"

// A scene number and where it stands: left-aligned from the left place,
// right-aligned up to the right place (points from the page area's left).
struct QMSceneNumberMargin {
    std::string text;
    QMFontSpec font{"Courier", 12, 0, QMColor(), QMColor(65535, 65535, 65535), 0, 0};
    bool onLeft = false;
    bool onRight = false;
    int32_t leftLocation = 0;
    int32_t rightLocation = 0;
};

// What drawing a revision mark measured: the text's width and the font's
// ascent and descent, in device units.
struct QMMarkMeasure {
    int32_t width = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
};

inline constexpr int32_t kQMAnyRevisionSet = -1;

class QMMarginSource {
public:
    virtual ~QMMarginSource() = default;

    // The scene number of the paragraph that starts at the offset; none
    // when it has none (or numbers are shown on neither side).
    virtual std::optional<QMSceneNumberMargin> GetSceneNumberMargin(int32_t paragraphStart) = 0;

    // Where the right edge of a revision mark stands (points from the page
    // area's left).
    virtual int32_t GetMarkLocation() const = 0;
    // The mark text of the set; none when no set has the id.
    virtual std::optional<std::string> GetRevisionMark(int32_t id) const = 0;
    // What drawing the set's mark measured last; none when it must be
    // measured again (never measured, or the mark changed).
    virtual std::optional<QMMarkMeasure> GetMarkMeasure(int32_t id) const = 0;
    virtual void SetMarkMeasure(int32_t id, const QMMarkMeasure& measure) = 0;
    // The set id of the first deleted-text place (of the set, or of any set
    // with kQMAnyRevisionSet) in [start, end); an empty range matches a
    // place at its point.
    virtual std::optional<int32_t> FindDeletionInRange(int32_t id, QMGenericRange<int> range) const = 0;
    // Whether a character run of the set lies in the range.
    virtual bool HasRevisionInRange(int32_t id, QMGenericRange<int> range) const = 0;

    virtual bool AreNotesHidden() const = 0;
    // The colour of the first note of the paragraph that starts at the
    // offset; none when no paragraph starts there or it carries no note.
    virtual std::optional<QMColor> GetFirstNoteColor(int32_t paragraphStart) const = 0;
};
