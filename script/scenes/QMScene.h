#pragma once

// A scene: the stretch of script from one scene heading to the paragraph
// before the next. The program keeps no scene objects; a QMScene is a
// small value that names a scene by the offset of its heading paragraph.
// The properties a writer sets (title, summary, colour, cast) live in the
// heading paragraph's run; everything else (heading text, number, length,
// pages, paragraphs) is read from the text when asked.
//
// The offset is not moved by edits: the script's scene list makes handles
// afresh after edits. Readers on an invalid handle, or one whose offset
// lies beyond the text, give empty texts, "0" or 0; writers do nothing.

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "QMCastEntryList.h"
#include "QMGenericRange.h"
#include "QMNamedColor.h"
#include "QMSPParagraph.h"

class QMColor;
class QMSPParagraphRun;
class QMSPText;
class QMScript;

class QMScene {
public:
    // Invalid.
    QMScene() = default;
    // Invalid when `text` is null.
    QMScene(QMSPText* text, int32_t headingOffset) : fOffset(headingOffset), fText(text) {}

    bool IsValid() const { return fText != nullptr; }
    void Clear() { *this = QMScene(); }
    int32_t GetHeadingOffset() const { return fOffset; }
    QMSPText* GetScriptText() const { return fText; }
    QMScript* GetScript() const;
    bool operator<(const QMScene& other) const { return fOffset < other.fOffset; }
    // The same heading offset and the same heading text.
    bool Equals(const QMScene& other) const;

    // From the heading to the next heading or the end of the text; the
    // invalid range (INT_MAX, 0) for an invalid handle.
    QMGenericRange<int> GetRange() const;
    QMSPParagraphIterator BeginParagraphs() const;
    QMSPParagraphIterator EndParagraphs() const { return {}; }

    // The heading paragraph's run, made (and bound to the heading) when it
    // has none; null for an invalid handle.
    QMSPParagraphRun* GetHeadingRun() const;
    // Every field of `run` goes into the heading's run, which keeps its own
    // range.
    void SetHeadingRun(const QMSPParagraphRun& run) const;

    std::string GetTitle() const;
    void SetTitle(const std::string& title) const;
    std::string GetSummary() const;
    void SetSummary(const std::string& summary) const;
    // An index into the script's named colours; a value the list does not
    // hold reads 0.
    int32_t GetColorValue() const;
    void SetColorValue(int32_t value) const;
    // The named colour of the value, or a default named colour.
    QMNamedColor GetNamedColor() const;
    // The first named colour equal to `color` gives the value; nothing
    // changes when none is.
    void SetColor(const QMColor& color) const;

    // The heading's text in capitals, without its return.
    std::string GetHeadingText() const;
    // Replaces the heading's text; the summary and the embedded objects of
    // the heading stay (the objects at its start, in their order).
    void SetHeadingText(const std::string& text) const;
    std::string GetSceneNumber() const;
    // The label of the page the heading is on, and of every page the scene
    // touches.
    std::string GetPage() const;
    std::set<std::string> GetPageLabels() const;
    // An omitted-scene marker stands in the scene.
    bool IsOmitted() const;
    // 0 (and "0") for an omitted scene.
    float GetLength() const;
    std::string GetLengthText() const;

    // Cast. The heading run's cast list; a stale one is first rebuilt by
    // the script (through a notification).
    QMCastEntryList GetCastList() const;
    // The list as the run holds it, current or not.
    QMCastEntryList GetStoredCastList() const;
    QMCastEntryList GetNonSpeakingEntries() const;
    // The arc beat of the name (capitals, trimmed); empty when absent.
    std::string FindArcBeat(const std::string& name) const;
    void AddCastEntry(const std::string& name, const std::string& value, bool speaking) const;
    // Removes a non-speaking entry of the name (any case); speaking
    // entries stay.
    void RemoveCastEntry(const std::string& name) const;
    void SetArcBeat(const std::string& name, const std::string& value) const;
    void RenameCastEntry(const std::string& oldName, const std::string& newName) const;
    void SetCastList(const QMCastEntryList& list) const;
    // The speaking characters of the scene's Character paragraphs (those
    // of its dual-dialogue blocks too), in order, merged with the
    // non-speaking entries, sorted by the owning script's cast order, as
    // the text stands now; the stored list is not changed.
    QMCastEntryList CollectCastList() const;
    // The collected list becomes the stored one, which is then current.
    void RebuildCastList() const;

    // Replaces the scene by its heading holding an omitted-scene marker
    // that carries the scene's text; the heading's run stays.
    void Omit() const;
    // Puts the carried text back in place of the omitted heading.
    void Unomit() const;

private:
    // The heading's run, or null; never made.
    QMSPParagraphRun* FindHeadingRun() const;
    bool IsBeyondText() const;
    void SortByScript(QMCastEntryList& list) const;

    int32_t fOffset = 0;
    QMSPText* fText = nullptr;  // not owned
};
