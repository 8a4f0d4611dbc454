#pragma once

// The MORE and CONTINUED marks of a drawn page: "(MORE)" under the last
// line of a speech that the page break splits, "NAME (CONT'D)" at the top
// of the next page, "(CONTINUED)" at the bottom of a page on which a scene
// goes on and "CONTINUED:" with the scene numbers at the top of the next.
// The marks stand in the page areas of QMSPPageGeometry. Each reads as
// the MORE/CONT'D settings hold it, quotes and all, as the automatic
// continueds write it into a cue and the text exports write it.

#include <cstdint>
#include <string>

#include "QMFontSpec.h"
#include "QMRect.h"
#include "QMSPPageGeometry.h"

class QMGraphics;
class QMMoreContinued;
class QMParagraphSpec;

// Whether a mark takes the text's own colour (on screen, or printing in
// colour) or the default text colour.
enum class QMFollowTextColor { kNo, kYes };

// What the marks read of the script text.
class QMPageMarkSource {
public:
    virtual ~QMPageMarkSource() = default;
    // Pages the layout has reached get marks; others none.
    virtual bool IsPagePresent(int32_t page) const = 0;
    virtual int32_t GetPageStart(int32_t page) const = 0;
    virtual int32_t GetPageIndexAt(int32_t offset) const = 0;
    // The element type code of the paragraph holding the offset.
    virtual int32_t GetTypeCodeAt(int32_t offset) const = 0;
    // The element of the paragraph holding the offset starts a new page.
    virtual bool StartsNewPage(int32_t offset) const = 0;
    // The start of the scene heading of the scene holding the offset, or -1.
    virtual int32_t FindSceneHeadingAt(int32_t offset) const = 0;
    virtual std::string GetSceneNumberText(int32_t heading) const = 0;
    // The text of the nearest Character paragraph at or before the offset.
    virtual std::string FindPreviousCharacter(int32_t offset) const = 0;
    // The paragraph format of the first element of the type.
    virtual const QMParagraphSpec& GetElementParagraph(int32_t typeCode) const = 0;
    // The line spacing (16.16, 0 for single) of the paragraph holding the
    // offset, and the font of the first element of a type.
    virtual int32_t GetLineSpacingAt(int32_t offset) const = 0;
    virtual QMFontSpec GetElementFont(int32_t typeCode) const = 0;
    // The MORE/CONT'D font for a mark of the character (bare name, or empty
    // for a scene mark): the character's highlight as its background and
    // the text colour by `follow`.
    virtual QMFontSpec GetMarkFontSpec(const std::string& name, QMFollowTextColor follow) const = 0;
    // The mark's place filled with the text's background (not on a page
    // imaged for print, which keeps its own page colour).
    virtual void FillBackground(QMGraphics& graphics, const QMRect& rect) const = 0;
};

// Where scene numbers stand in the margins.
struct QMSceneNumberPlaces {
    bool onLeft = false;
    bool onRight = false;
    int32_t leftLocation = 0;
    int32_t rightLocation = 0;
};

struct QMPageMarkContext {
    const QMPageMarkSource& source;
    const QMMoreContinued& settings;
    QMSceneNumberPlaces numbers;
    int32_t moreLineHeight = 0;
    QMFollowTextColor follow = QMFollowTextColor::kYes;
};

// Draws the marks of page n whose areas are given, clipped to `clip`.
void DrawPageMarks(QMGraphics& graphics, const QMPageMarkContext& context, int32_t page, const QMRect& pageRect,
                   const QMPageAreas& areas, const QMRect& clip);

// The cue at the top of the next page: the name, a space and the mark,
// unless the name's last parenthesised part already is the mark (ignoring
// case and typographic quotes).
std::string ContinuedCueText(const std::string& name, const std::string& mark);
// The top scene mark: the text, with " (k)" on the k-th page of the scene
// (k > 1) when numbered.
std::string SceneTopMarkText(const std::string& mark, bool numbered, int32_t pagesIntoScene);
