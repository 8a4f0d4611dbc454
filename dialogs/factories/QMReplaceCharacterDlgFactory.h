#pragma once

// Creates the Replace Character dialog (a character renamed throughout a
// script) and the Cast List Element Options dialog (the order in which the
// automatic cast lists name the characters). Held program-wide; the window
// layer registers its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"

class QMSPDocument;

// The cast lists' order as the options dialog leaves it: 0 alphabetical, 1
// order of appearance in each scene, 2 the custom order of the names.
struct QMCastListChoice {
    int32_t option = 0;
    std::vector<std::string> order;
    friend bool operator==(const QMCastListChoice&, const QMCastListChoice&) = default;
};

class QMReplaceCharacterDlgFactory : public QMAbstractSingleton<QMReplaceCharacterDlgFactory> {
public:
    // Runs the dialog over the document's script; true when a character
    // was renamed.
    virtual bool RunReplaceCharacterDialog(QMSPDocument& /*document*/) { return false; }
    // Runs the options dialog; the choice when OK followed a change.
    virtual std::optional<QMCastListChoice> RunCastListDialog(QMSPDocument& /*document*/) { return std::nullopt; }
};

// Registered while the program has no such dialogs.
class QMNullReplaceCharacterDlgFactory : public QMReplaceCharacterDlgFactory {};
