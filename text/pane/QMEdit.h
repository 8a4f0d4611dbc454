#pragma once

// The edit control that dialogs and panels program against: a field they
// show, hide and fill, and whose messages ("Edit Modified", "Edit Lose
// Focus", "Edit Escape Key Pressed", Tab) reach the handlers they attach.

#include <string>

#include "QMMessageDispatcher.h"

class QMEdit : public QMMessageDispatcher {
public:
    ~QMEdit() override = default;

    virtual void Hide() = 0;
    virtual bool IsShown() = 0;
    // The whole text, without case styles and object marks.
    virtual std::string GetText() = 0;
    // Replaces the whole text.
    virtual void SetText(const std::string& text) = 0;
};
