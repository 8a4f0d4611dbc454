#pragma once

// The program-wide factory of the text engine's pane commands, asked last
// for a command a text window's handler and pane factory did not take: the
// zoom items and the lines of space before. Its answer is never empty: an
// identifier it does not know gives a QMNotHandledCommand, whose Execute
// answers false.

#include <cstdint>

#include "QMAbstractSingleton.h"
#include "QMCommand.h"

class QMTextPane;

class QMTxCommandFactory : public QMAbstractSingleton<QMTxCommandFactory> {
public:
    // `window` is the pane's window, the sender of the appearance changes
    // the zoom commands post.
    virtual QMCommand CreateCommand(int32_t commandID, QMTextPane& pane, const void* window) = 0;
};

// Bound while the program has no text-engine commands: every identifier
// gives an empty command.
class QMNullTxCommandFactory : public QMTxCommandFactory {
public:
    QMCommand CreateCommand(int32_t, QMTextPane&, const void*) override { return QMCommand(); }
};

class QMTxCommandFactoryImp : public QMTxCommandFactory {
public:
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane, const void* window) override;
};
