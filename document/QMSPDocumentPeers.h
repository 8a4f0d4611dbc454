#pragma once

// What the script document asks of parts of the program that are built
// elsewhere: the window that shows it (its split panes), the reader of the
// legacy document format, and the splitting of dual-dialogue blocks into
// plain paragraphs around a change of the element list. Each is optional:
// without it the document does what a script without that part needs.

#include <cstdint>
#include <memory>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMSplitViewState.h"

class QMIStream;
class QMSPDocument;

// A platform document that shows a script in split panes implements this
// face too; the document finds it by asking its platform document.
class QMSplitViewHost {
public:
    virtual ~QMSplitViewHost() = default;
    virtual QMSplitViewState GetSplitViewState() const = 0;
    virtual void SetSplitViewState(const QMSplitViewState& state) = 0;
};

// One legacy document recognised in a stream, ready to be read.
class QMFourFileReader {
public:
    virtual ~QMFourFileReader() = default;
    // Fills the document from the stream it was opened on.
    virtual void ReadInto(QMSPDocument& document) = 0;
};

// Opens legacy documents. Held program-wide; while no legacy reader is
// built, none is registered and nothing is recognised.
class QMFourFileReaderFactory : public QMAbstractSingleton<QMFourFileReaderFactory> {
public:
    // A reader when the stream holds a legacy document, else null. The
    // stream stands anywhere (the reader places itself); it stays the
    // caller's and outlives the reader.
    virtual std::unique_ptr<QMFourFileReader> Open(QMIStream& in) = 0;
};

// The script text's dual-dialogue blocks, split into their paragraphs and
// joined again.
class QMDualDialogueSplitter {
public:
    virtual ~QMDualDialogueSplitter() = default;
    // Splits every block; answers where they stood.
    virtual std::vector<int32_t> ExpandAllDualDialogue() = 0;
    virtual void RestoreDualDialogue(const std::vector<int32_t>& offsets) = 0;
};

// Splits the blocks for its lifetime and joins them again at its end, also
// when the work between fails.
class QMDualDialogueExpandedScope {
public:
    explicit QMDualDialogueExpandedScope(QMDualDialogueSplitter* splitter)
        : fSplitter(splitter), fOffsets(splitter ? splitter->ExpandAllDualDialogue() : std::vector<int32_t>{}) {}
    ~QMDualDialogueExpandedScope() {
        if (fSplitter == nullptr) return;
        try {
            fSplitter->RestoreDualDialogue(fOffsets);
        } catch (...) {
            // Nothing may leave a destructor; the blocks stay split.
        }
    }
    QMDualDialogueExpandedScope(const QMDualDialogueExpandedScope&) = delete;
    QMDualDialogueExpandedScope& operator=(const QMDualDialogueExpandedScope&) = delete;

private:
    QMDualDialogueSplitter* fSplitter;
    std::vector<int32_t> fOffsets;
};
