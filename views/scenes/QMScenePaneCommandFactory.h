#pragma once

// The commands of a scene pane. Every command id that reaches an index-card
// or outline pane is answered by a command object its pane's factory makes
// for the id: its enabled state and what it does. The common table serves
// both panes:
//
//   Cut, Copy, Clear   the selected scenes (to the clipboard, or gone)
//   Paste              the clipboard's scenes after the current one
//   New Scene          an empty heading after the current scene
//   Select All         every scene
//   Insert Non-Speaking Character  (the window asks the name)
//   None ... Grey      the selected scenes' colour
//   the script's own commands (formatting, reports, revisions ...): greyed
//
// The index cards add Send to Script; the outline its Show/Hide field
// switches. An id no table knows gets no command.

#include <cstdint>
#include <memory>

class QMCommandImp;
class QMSceneListPane;

class QMScenePaneCommandFactory {
public:
    virtual ~QMScenePaneCommandFactory() = default;
    // The pane's command for the id; empty when the id is not the pane's.
    virtual std::shared_ptr<QMCommandImp> CreateCommand(int32_t id, QMSceneListPane& pane) = 0;
    // The table both panes share.
    static std::shared_ptr<QMCommandImp> CreateCommonCommand(int32_t id, QMSceneListPane& pane);
};

class QMIndexCardPaneCommandFactory : public QMScenePaneCommandFactory {
public:
    std::shared_ptr<QMCommandImp> CreateCommand(int32_t id, QMSceneListPane& pane) override;
};

class QMOutlinePaneCommandFactory : public QMScenePaneCommandFactory {
public:
    std::shared_ptr<QMCommandImp> CreateCommand(int32_t id, QMSceneListPane& pane) override;
};
