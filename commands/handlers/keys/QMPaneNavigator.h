#pragma once

// Shows a scene or a script note in a pane of a script window, whatever
// the pane shows: the navigator's lists and panes go to what the writer
// chose in the active pane through one of these.
//
//   the script's text   the scene's start (an insertion point), shown; a
//                       note's paragraph selected, scrolled so that up to
//                       five sentences before it show too
//   index cards,        the scene's item selected and brought to the top;
//   outline             for a note, the item of the scene that holds it
//   anything else       nothing

#include <cstdint>
#include <memory>

class QMDisplayPane;

class QMPaneNavigator {
public:
    // The pane is not owned; it may be null.
    explicit QMPaneNavigator(QMDisplayPane* pane) : fPane(pane) {}
    virtual ~QMPaneNavigator() = default;
    QMPaneNavigator(const QMPaneNavigator&) = delete;
    QMPaneNavigator& operator=(const QMPaneNavigator&) = delete;

    // Scene i of the pane's script (from 0); an index outside the scenes
    // goes to nothing there.
    virtual void NavigateToScene(int32_t sceneIndex) = 0;
    // The note of that id; an id no note has (-1 included) changes
    // nothing. With scroll the pane scrolls it into view.
    virtual void NavigateToScriptNote(int32_t /*noteId*/, bool /*scroll*/) {}

    QMDisplayPane* GetPane() const { return fPane; }

private:
    QMDisplayPane* fPane;
};

class QMNullPaneNavigator : public QMPaneNavigator {
public:
    QMNullPaneNavigator() : QMPaneNavigator(nullptr) {}
    void NavigateToScene(int32_t) override {}
};

// A text display of a script.
class QMScriptTextPaneNavigator : public QMPaneNavigator {
public:
    using QMPaneNavigator::QMPaneNavigator;
    void NavigateToScene(int32_t sceneIndex) override;
    void NavigateToScriptNote(int32_t noteId, bool scroll) override;

    // How many sentences before a note's paragraph are brought into view.
    static constexpr int kContextSentences = 5;
};

// An index-card or outline pane (QMScenePane).
class QMScenePaneNavigator : public QMPaneNavigator {
public:
    using QMPaneNavigator::QMPaneNavigator;
    void NavigateToScene(int32_t sceneIndex) override;
    void NavigateToScriptNote(int32_t noteId, bool scroll) override;
};

// The navigator for a pane: a text display gives a script-text navigator,
// a scene pane a scene-pane navigator, anything else (null included) one
// that does nothing.
std::unique_ptr<QMPaneNavigator> QMMakePaneNavigator(QMDisplayPane* pane);
