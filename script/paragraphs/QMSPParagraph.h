#pragma once

// Handles that name one paragraph of a script text, for code that walks a
// scene paragraph by paragraph (casts, continueds, scene views). `Next`
// never leaves the scene in which the walk started: after the scene's last
// paragraph it gives an end marker. A dual-dialogue block is walked as its
// column paragraphs, the left column's and then the right column's.
//
// A handle stays meaningful only while the text is not edited.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QMElement.h"
#include "QMGenericRange.h"

class QMDualDialogueBlock;
class QMDualDialogueColumn;
class QMSPText;
class QMScript;

class QMSPParagraph {
public:
    // An end marker.
    QMSPParagraph() = default;
    // The paragraph that holds the offset.
    QMSPParagraph(int32_t offset, QMSPText& text) : fOffset(offset), fText(&text), fEnd(false) {}
    QMSPParagraph(const QMSPParagraph&) = default;
    QMSPParagraph& operator=(const QMSPParagraph&) = default;
    virtual ~QMSPParagraph() = default;

    // The paragraph's element, or the program's default element.
    virtual QMElement GetElement() const;
    virtual int32_t GetTypeCode() const { return GetElement().GetTypeCode(); }
    // The whole paragraph, its closing return included.
    virtual QMGenericRange<int> GetRange() const;
    virtual std::string GetText() const;
    // The script text that holds the paragraph (or the block); null for an
    // end marker.
    QMSPText* GetScriptText() const { return fText; }
    // The column a dual-dialogue handle stands in, which its range and its
    // text are read from; null for a paragraph of the script text itself.
    virtual QMDualDialogueColumn* GetColumnText() const { return nullptr; }
    // The following paragraph of the scene, or an end marker.
    virtual std::unique_ptr<QMSPParagraph> Next();
    virtual int32_t GetColumnCount() const { return 1; }
    // The selection's start lies in the paragraph, its ends included.
    virtual bool ContainsInsertionPoint() const;

    int32_t GetOffset() const { return fOffset; }
    bool IsEnd() const { return fEnd; }

protected:
    // The paragraph range in the script text, whatever the handle's kind.
    QMGenericRange<int> GetScriptRange() const;

private:
    // The end of the scene the walk started in, found once and handed on
    // from step to step: finding it walks the whole scene.
    int32_t SceneEnd(QMGenericRange<int> paragraph);

    friend class QMSPParagraphIterator;

    int32_t fOffset = 0;
    QMSPText* fText = nullptr;  // not owned
    bool fEnd = true;
    int32_t fSceneEnd = -1;  // not found yet
};

class QMSPDualDialogueParagraph : public QMSPParagraph {
public:
    // The block at the offset, standing on the first paragraph of its left
    // column.
    QMSPDualDialogueParagraph(int32_t offset, QMSPText& text, std::shared_ptr<QMDualDialogueBlock> block);
    // Shares the block.
    QMSPDualDialogueParagraph(const QMSPDualDialogueParagraph&) = default;
    QMSPDualDialogueParagraph& operator=(const QMSPDualDialogueParagraph&) = delete;
    // Stores the block back into its embed, so that edits made through the
    // column texts persist.
    ~QMSPDualDialogueParagraph() override;

    // In a column: the element whose paragraph style the column paragraph
    // has, or the default element. Outside: the default element.
    QMElement GetElement() const override;
    QMGenericRange<int> GetRange() const override;
    std::string GetText() const override;
    QMDualDialogueColumn* GetColumnText() const override { return fColumn; }
    // Moves this handle on too, and gives a copy of it as it then stands.
    std::unique_ptr<QMSPParagraph> Next() override;
    int32_t GetColumnCount() const override { return 2; }
    bool ContainsInsertionPoint() const override { return false; }

private:
    std::shared_ptr<QMDualDialogueBlock> fBlock;
    QMDualDialogueColumn* fColumn = nullptr;  // not owned; null once both columns are done
    int32_t fColumnOffset = 0;
};

// The paragraphs of the dual-dialogue block at the offset, the left
// column's and then the right column's, each as a walk of its scene meets
// it; nothing where no block stands. For walks that go by pages or ranges
// rather than by scenes.
void QMForEachBlockParagraph(QMSPText& text, int32_t offset, const std::function<void(const QMSPParagraph&)>& visit);

// Walks the paragraphs of one scene from a position:
//   for (auto i = QMSPParagraphIterator(script, at); i != QMSPParagraphIterator(); ++i) ...
class QMSPParagraphIterator {
public:
    // The end iterator.
    QMSPParagraphIterator() : fCurrent(std::make_shared<QMSPParagraph>()) {}
    // At the paragraph that holds the offset (a plain paragraph even where a
    // dual-dialogue block stands).
    QMSPParagraphIterator(QMScript& script, int32_t offset);
    // The same, where the caller already knows the end of the scene that
    // holds the offset (the walk would otherwise find it again).
    QMSPParagraphIterator(QMScript& script, int32_t offset, int32_t sceneEnd);

    QMSPParagraphIterator& operator++() {
        fCurrent = fCurrent->Next();
        return *this;
    }
    QMSPParagraph& operator*() const { return *fCurrent; }
    QMSPParagraph* operator->() const { return fCurrent.get(); }
    // Both at the end, or both on the same offset of the same script text;
    // the column of a dual-dialogue handle takes no part.
    bool operator==(const QMSPParagraphIterator& other) const;

private:
    std::shared_ptr<QMSPParagraph> fCurrent;
    QMScript* fScript = nullptr;  // not owned
};
