#pragma once

// Gives the paragraphs of the selection an element of the script's list,
// as one undo step (1008). Made with the element's place in the list, or
// with its name ("Action"). A new empty Character paragraph lets Typefill
// offer the cast at once, as Tab's element change does.

#include <cstdint>
#include <string>

#include "QMCommandImp.h"

class QMSPText;

class QMChangeCurrentElementCommand : public QMCommandImp {
public:
    QMChangeCurrentElementCommand(QMSPText& text, int32_t index) : fText(text), fIndex(index) {}
    // A name the list lacks gives the index -1.
    QMChangeCurrentElementCommand(QMSPText& text, const std::string& name);

    int32_t GetIndex() const { return fIndex; }
    // Throws std::out_of_range, before anything changes, for an index
    // outside the list.
    bool Execute() override;
    // Leaves the item alone: the element items are set by the script's
    // command handler.
    bool UpdateCommandUI(QMCommandUIObject&) override { return false; }

private:
    QMSPText& fText;
    int32_t fIndex;
};
