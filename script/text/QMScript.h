#pragma once

// The screenplay as one object: it owns its script text and its element
// list, applies elements to stretches of paragraphs (with the parentheses
// rule of Parenthetical), and keeps the document's cast-list preferences.
// It also keeps where text was deleted in revision mode (its deletion
// runs follow every edit) and its MORE and CONT'D settings.
// It keeps the list of its scenes, rebuilt once at idle time after the
// text changed, and the scenes' cast lists in step with edits.
// It owns the processors that keep the CONT'D marks of cues and the Cast
// List paragraphs current.
// FIXME: the navigator refresh joins it with the subsystem that builds it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QMAutoCastList.h"
#include "QMAutoContinueds.h"
#include "QMCastEntryList.h"
#include "QMDeletionMgr.h"
#include "QMElementList.h"
#include "QMMoreContinued.h"
#include "QMObserver.h"
#include "QMPeriodicAction.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMTextOptions.h"

class QMPeriodicActionInvoker;
class QMRangeSpec;
class QMSPTextBase;

// One column of the character navigator: its type ("CharacterColumnType",
// "CharacterArcColumnType" or empty), its width, and its name (a
// character's for the two character types, else the column's key).
struct QMCastColumn {
    std::string userType;
    int32_t width = 0;
    std::string columnType;
    friend bool operator==(const QMCastColumn&, const QMCastColumn&) = default;
};

class QMScript : public QMObserver, public QMPeriodicAction {
public:
    // Builds its script text over the text beneath it.
    explicit QMScript(std::unique_ptr<QMSPTextBase> base);
    ~QMScript() override;
    QMScript(const QMScript&) = delete;
    QMScript& operator=(const QMScript&) = delete;

    QMSPText& GetText() { return *fText; }
    QMElementList& GetElementList() { return fElements; }
    QMMoreContinued& GetMoreContinued() { return fMoreContinued; }
    const QMMoreContinued& GetMoreContinued() const { return fMoreContinued; }
    // Turning the automatic continueds off takes every automatic mark out.
    void SetMoreContinued(const QMMoreContinued& settings);
    QMAutoContinuedsProcessor& GetAutoContinueds() { return *fAutoContinueds; }
    QMAutoCastListProcessor& GetAutoCastList() { return *fAutoCastList; }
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

    // Defines the element's paragraph style in the script text from its font
    // and paragraph format (a new style pair when the element has none,
    // else the existing pair, its character style too when `change`). A
    // Parenthetical's first line starts the width of "(" left of its left
    // indent, so that the opening parenthesis hangs.
    void ApplyElementStyle(QMElement& element, QMChangeExisting change);
    void ApplyAllElementStyles(QMChangeExisting change);
    // The standard elements in place of the list, each defined anew.
    void ResetElements();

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
    static void MergeCastEntry(const std::string& name, const std::string& value, QMCastEntryList& list,
                               const QMCastOrder& order = {});
    // How this script's cast lists are ordered.
    QMCastOrder GetCastOrder() const;

    // Told by the script text after every change of its text: the
    // deletion runs move, and a removal in revision mode leaves one.
    void TextChanged(int32_t first, int32_t delta);
    bool IsSceneListStale() const { return fSceneListStale; }
    void SetDocumentOpening(bool opening) { fDocumentOpening = opening; }

    // The scene list (QMSceneList.cpp): one handle per Scene Heading
    // paragraph in text order, indexes from 0. Lookups that find nothing
    // answer the count; a negative index names no scene. Reads use the
    // list as last built; operations that change scenes rebuild it.
    int32_t GetSceneCount() const { return static_cast<int32_t>(fScenes.size()); }
    const std::vector<QMScene>& GetScenes() const { return fScenes; }
    // An invalid handle for an index outside the list.
    QMScene GetScene(int32_t index) const;
    int32_t FindScene(const QMScene& scene) const;
    // The scene that holds the offset; text before the first heading
    // belongs to none, the end of the text to the last scene.
    int32_t FindSceneOfParagraph(int32_t offset);
    int32_t GetCurrentSceneIndex();
    // The scenes with a heading that the range touches, the one holding
    // its start included. The walk past the first scene reads the engine
    // text's characters and style runs where the text has them
    // (kFastest); kParagraphs asks the text paragraph by paragraph, as a
    // text of another kind is always walked.
    enum class QMSceneWalk { kFastest, kParagraphs };
    std::vector<QMScene> CollectScenes(const QMRangeSpec& range, QMSceneWalk walk = QMSceneWalk::kFastest);
    void RebuildSceneListIfStale();
    void RefreshSceneList();
    void RebuildAllSceneCasts();
    // An empty Scene Heading paragraph after the last scene, or before the
    // scene at the index.
    void AppendScene();
    void InsertSceneBefore(int32_t index);
    // Deletes the scene's text; the last scene takes the return before it
    // along, and the scene before it keeps its properties.
    void DeleteScene(int32_t index);
    // From the highest index down, so no deletion moves one still to come.
    void DeleteScenes(const std::vector<QMScene>& scenes);
    // Numbers the anchored script notes in text order, each with the page
    // label and scene number of its paragraph.
    void RenumberNotes();
    // The sender of the notes' notifications: the text object beneath.
    const void* NoteSender() const;
    // Rebuilds the casts of the scenes changed since the last update.
    void UpdateChangedSceneCasts();
    // Before the paragraph runs follow a change of `delta` characters at
    // the offset: a removed heading's cast joins the scene before.
    void AdjustForDeletion(int32_t offset, int32_t delta);
    // The paragraph at the offset is about to take the style: a scene
    // heading that becomes another element gives its cast to the scene
    // before and keeps none.
    void ParagraphStyleChanging(const QMStyleSheetID& style, int32_t offset);
    // Every entry of `from`'s cast joins `into`'s cast.
    void MergeSceneCasts(const QMScene& into, const QMScene& from);
    // The length of the text before the first scene, in pages and eighths.
    std::string GetLeadingTextLength();

    // Rebuilds the scene list at idle time and the casts on request.
    void Notify(const QMNotification& notification) override;
    // At idle time: the casts of the scenes changed since the last pass.
    void Perform() override;
    // Whether an idle pass has work: scenes edited since the last pass, or
    // script notes to number again. An idle script asks for no idle time.
    bool IsReady() override;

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
    // The text or an element changed: the scene list is stale.
    void SceneTextChanged();
    void DeleteLastScene(int32_t index);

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
    std::vector<QMScene> fScenes;
    // Where the text changed since casts were last brought up to date: -1
    // nothing recorded yet (every scene is due), -2 nothing pending.
    bool fCaptureChangeStart = true;
    int32_t fChangedRangeStart = -1;
    int32_t fChangedRangeEnd = -1;
    std::unique_ptr<QMSPText> fText;
    std::unique_ptr<QMAutoContinuedsProcessor> fAutoContinueds;
    std::unique_ptr<QMAutoCastListProcessor> fAutoCastList;
    // Last, so that no idle pass runs while the members go.
    std::unique_ptr<QMPeriodicActionInvoker> fIdleInvoker;
};
