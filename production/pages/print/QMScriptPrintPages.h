#pragma once

// What a script printout reads of its script and title page: the pages,
// the character cues and revisions on each, the drawing of one page and
// whether notes and omitted scenes are shown. QMSPTextPrintPages answers
// it for a script document; tests answer it with a stand-in.

#include <cstdint>
#include <string>
#include <vector>

class QMPrintContext;

// What the script shows; printing hides both for the time of the job.
struct QMScriptHiding {
    bool notesHidden = false;
    bool omittedHidden = false;
    bool operator==(const QMScriptHiding&) const = default;
};

class QMScriptPrintPages {
public:
    virtual ~QMScriptPrintPages() = default;

    // For the time of a printout: the whole script laid out on its pages,
    // as pages even where the writer's view hides them; afterwards the view
    // as it was.
    virtual void BeginPages() {}
    virtual void EndPages() {}

    virtual int32_t GetPageCount() = 0;
    // The offset where the page starts.
    virtual int32_t GetPageStart(int32_t page) = 0;
    // The page number printed on the page: a range names pages by it.
    virtual std::string GetPageLabel(int32_t page) { return std::to_string(page + 1); }
    // The texts of the Character paragraphs on the page, as typed.
    virtual std::vector<std::string> GetCharacterCues(int32_t page) = 0;
    // The highest revision-set index on the page; -1 for none.
    virtual int32_t GetHighestRevisionIndex(int32_t page) = 0;
    // The page holds revisions of a set that counts.
    virtual bool IsPageRevised(int32_t page) = 0;
    // The index of the set with the label; -1 when no set has it.
    virtual int32_t FindRevisionSet(const std::string& label) = 0;
    virtual int32_t GetActiveRevisionSet() = 0;
    // Draws the script page starting at the offset onto the started page.
    virtual void DrawPage(QMPrintContext& context, int32_t pageStart) = 0;
    // The character's name above the page's text (character sides).
    virtual void DrawSidesHeading(QMPrintContext& context, const std::string& name) = 0;

    // The title page: its pages, drawn one at a time; 0 without one.
    virtual int32_t GetTitlePageCount() = 0;
    virtual void DrawTitlePage(QMPrintContext& context, int32_t page) = 0;

    // Showing and hiding notes and omitted scenes for printing; the script
    // is laid out again and is not modified by it.
    virtual QMScriptHiding GetHiding() = 0;
    virtual void SetHiding(const QMScriptHiding& hiding) = 0;
};
