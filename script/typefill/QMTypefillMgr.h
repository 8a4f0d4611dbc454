#pragma once

// Typefill: completes character cues, scene headings and transitions as
// the writer types them, from the six lists each script keeps. Held
// program-wide. The base is the null manager (nothing completes, no key is
// taken); the writing aids bind the real one at start-up.
//
// The settings are public members: the options page and the script text
// read them directly.

#include <cstdint>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMColor.h"
#include "QMRect.h"
#include "QMSPText.h"

class QMElement;
class QMTextKeyEvent;
class QMTypefillWindow;

class QMTypefillMgr : public QMAbstractSingleton<QMTypefillMgr>, public QMTypefillSwitches {
public:
    bool CharacterOn = true;
    bool TransitionOn = true;
    bool SceneHeadingOn = true;
    bool Alphabetize = false;
    QMRect WindowRect{0, 0, 0, 0};
    QMColor Color{0x8080, 0x8080, 0x8080};  // mid grey (16-bit components)
    bool GuessCharacters = true;
    bool TabToCharacterExtension = false;
    bool AutoPositionWindow = true;
    bool UseWindow = true;

    // QMTypefillSwitches: Character, Scene Heading and Transition by their
    // switches; nothing else completes.
    bool IsEnabledFor(int32_t typeCode) const override;

    // The key entry points answer true when Typefill consumed the key; a
    // key it does not handle always goes on to the text.
    virtual bool HandleKey(const QMTextKeyEvent&) { return false; }
    virtual void KeyProcessed(const QMTextKeyEvent&) {}
    virtual bool HandleIdleKey(const QMTextKeyEvent&) { return false; }
    virtual void HandleMouse(QMSPText&, int32_t /*elementType*/) {}
    virtual void StartSession(QMSPText*, int32_t /*elementType*/) {}
    virtual void EndSession(bool /*accept*/) {}
    virtual void ElementChanged(QMSPText*) {}
    // The focus left the script, a click, a context menu, a closing
    // document: whatever is open closes without inserting anything.
    virtual void Cancel() {}
    virtual void HideAll() {}
    virtual void AcceptSelection() {}
    // 0 idle, 1 completing, 2 the element list is open.
    virtual int32_t GetState() const { return 0; }
    // The pop-up list; null without one.
    virtual QMTypefillWindow* GetWindow() { return nullptr; }
    // A script text is going away: nothing may keep pointing into it.
    virtual void TextDestroyed(QMSPText*) {}
    // Teaches the lists the text of a finished paragraph of that element.
    virtual void Learn(const std::string& /*paragraphText*/, QMSPText&, int32_t /*elementType*/) {}
    // In a cue or a heading, the name of the list the caret's part
    // completes from; empty elsewhere.
    virtual std::string GetListCaption(QMSPText*, const QMElement*) { return {}; }

    // Puts the name into the script's Characters list (with no actor)
    // unless it is empty or listed already, ignoring case; true when it
    // was added.
    bool AddCharacter(const std::string& name, QMSPText& text);
};

// Registered while the program has no Typefill.
class QMNullTypefillMgr : public QMTypefillMgr {};
