#pragma once

// The command factories of text panes. An identifier the factory does not
// know gives an empty command, which leaves the command to the next
// resolver (QMTextWindowCommands).
//
//   QMTextPaneCommandFactoryImp       any text pane: Cut, Copy, Paste,
//                                     Erase, Select All; its table
//   QMScriptPaneCommandFactory        an editable script pane: the paste of
//                                     scenes; its table; then as above
//   QMSecureScriptPaneCommandFactory  a read-only script's pane: editing
//                                     and view switching disabled, the
//                                     rest as an editable script pane
//
// The tables hold the commands of the subsystems above this one (find and
// go to, spelling and thesaurus entries, the view and dual-dialogue
// commands), added by them at start-up.

#include <cstdint>

#include "QMCommandTable.h"
#include "QMTextPaneCommandFactory.h"

class QMTextPaneCommandFactoryImp : public QMTextPaneCommandFactory {
public:
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) override;

    static QMCommandTable& Table();
};

class QMScriptPaneCommandFactory : public QMTextPaneCommandFactoryImp {
public:
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) override;
    // The commands of a pane whose script is read-only.
    QMCommand CreateReadOnlyCommand(int32_t commandID, QMTextPane& pane);

    static QMCommandTable& Table();
    // The read-only forms of the view commands (disabled, but checked for
    // the pane's mode); without one a view command is simply disabled.
    static QMCommandTable& ReadOnlyTable();
};

class QMSecureScriptPaneCommandFactory : public QMScriptPaneCommandFactory {
public:
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) override {
        return CreateReadOnlyCommand(commandID, pane);
    }
};
