#pragma once

// The screenplay as one object: it owns its script text and its element
// list, applies elements to stretches of paragraphs (with the parentheses
// rule of Parenthetical), and keeps the document's cast-list preferences.
// It also keeps where text was deleted in revision mode (its deletion
// runs follow every edit) and its MORE and CONT'D settings.
// FIXME: the scene list, the automatic continueds and the idle-time cast
// upkeep join it with the subsystems that build them.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QMCastEntryList.h"
#include "QMDeletionMgr.h"
#include "QMElementList.h"
#include "QMMoreContinued.h"
#include "QMSPText.h"

class QMRangeSpec;
class QMSPTextBase;

// One column of the character navigator.
struct QMCastColumn {
    std::string userType;
    int32_t width = 0;
    std::string columnType;
    friend bool operator==(const QMCastColumn&, const QMCastColumn&) = default;
};

class QMScript {
public:
    // Builds its script text over the text beneath it.
    explicit QMScript(std::unique_ptr<QMSPTextBase> base);
    ~QMScript();
    QMScript(const QMScript&) = delete;
    QMScript& operator=(const QMScript&) = delete;

    QMSPText& GetText() { return *fText; }
    QMElementList& GetElementList() { return fElements; }
    QMMoreContinued& GetMoreContinued() { return fMoreContinued; }
    const QMMoreContinued& GetMoreContinued() const { return fMoreContinued; }
    void SetMoreContinued(const QMMoreContinued& settings) { fMoreContinued = settings; }
    QMDeletionMgr& GetDeletionMgr() { return fDeletions; }
    const QMElementList& GetElementList() const { return fElements; }
    // The element of the paragraph holding the offset, or null.
    const QMElement* GetElementAt(int32_t offset) { return fText->GetElementAt(offset); }
    int32_t GetElementTypeAt(int32_t offset) { return fText->GetTypeCodeAt(offset); }

    // Applies the element to every paragraph the range touches; a range
    // that ends exactly at a paragraph's start leaves that paragraph alone.
    // Entering Parenthetical puts the text in parentheses and leaving it
    // takes them away, unless `keep`. Every paragraph loses its scene
    // number, and all but scene headings their title, summary and colour.
    void SetElementOnRange(const QMElement& element, const QMRangeSpec& range, QMKeepParentheses keep);
    void SetElementTypeOnRange(int32_t typeCode, const QMRangeSpec& range, QMKeepParentheses keep);

    // Every paragraph of the element named `from` gets the element named
    // `to`; nothing happens when either is missing or they are the same.
    void ConvertElementParagraphs(const std::string& from, const std::string& to);
    // With the automatic cast list off, or on under another element's
    // name, "Cast List" paragraphs become "General"; on under another
    // name, that element's paragraphs become "Cast List".
    void SwitchCastListElement(bool autoCastList, const std::string& elementName);
    // From the paragraph holding the offset on, the start of the first
    // paragraph whose element is one of the set (elements of this list);
    // -1 when there is none.
    int32_t FindNextParagraphOfElements(const std::set<const QMElement*>& elements, int32_t offset);

    // The nearest Character paragraph at or before the position, with what
    // was passed on the way; -1 when none. With `bare` the name loses its
    // extension ("BOB (V.O.)" gives "BOB").
    struct PreviousCharacter {
        int32_t offset = -1;
        std::string name;
        bool passedAction = false;
        bool passedSceneHeading = false;
    };
    enum class QMBareName { kNo, kYes };
    PreviousCharacter FindPreviousCharacter(int32_t position, QMBareName bare);

    // With the custom sort option, the custom order becomes the list's
    // names in order.
    void SetCustomCastOrderFromList(const QMCastEntryList& list);
    // The character's two navigator columns move to the end under the new
    // name in capitals; names compare exactly.
    void RenameCharacterColumns(const std::string& oldName, const std::string& newName);
    // Adds the name, or joins the value to its arc beat after an empty
    // line.
    static void MergeCastEntry(const std::string& name, const std::string& value, QMCastEntryList& list);

    // Told by the script text after every change of its text: the
    // deletion runs move, and a removal in revision mode leaves one.
    void TextChanged(int32_t first, int32_t delta);
    bool IsSceneListStale() const { return fSceneListStale; }
    void SetDocumentOpening(bool opening) { fDocumentOpening = opening; }

    int32_t GetCastSortOption() const { return fCastSortOption; }
    void SetCastSortOption(int32_t option) { fCastSortOption = option; }
    std::vector<std::string> GetCustomCastOrder() const { return fCustomCastOrder; }
    void SetCustomCastOrder(std::vector<std::string> order) { fCustomCastOrder = std::move(order); }
    std::string GetCastSortColumn() const { return fCastSortColumn; }
    void SetCastSortColumn(const std::string& column) { fCastSortColumn = column; }
    bool IsCastSortAscending() const { return fCastSortAscending; }
    void SetCastSortAscending(bool ascending) { fCastSortAscending = ascending; }
    std::vector<QMCastColumn> GetCastColumns() const { return fCastColumns; }
    void SetCastColumns(std::vector<QMCastColumn> columns) { fCastColumns = std::move(columns); }

private:
    void ApplyToParagraph(const QMElement& element, int32_t offset, QMKeepParentheses keep);
    void ClearSceneProperties(int32_t offset);
    void ClearSceneNumber(int32_t offset);
    // The paragraph holding the offset, without its closing return.
    QMGenericRange<int> ParagraphText(int32_t offset);
    void AddParentheses(int32_t offset);
    void RemoveParentheses(int32_t offset);

    int32_t fCastSortOption = 0;
    std::vector<std::string> fCustomCastOrder;
    std::string fCastSortColumn;
    bool fCastSortAscending = true;
    std::vector<QMCastColumn> fCastColumns;
    bool fSceneListStale = true;
    bool fDocumentOpening = false;
    QMElementList fElements;
    QMMoreContinued fMoreContinued;
    QMDeletionMgr fDeletions;
    std::unique_ptr<QMSPText> fText;
};
