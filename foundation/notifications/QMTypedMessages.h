/*
 * Pairs each message name with a small class that holds one value, set in the constructor and read
 * back through a getter. The classes derive from QMMessage directly and not from one another, so a
 * cast to one of them fails for the others, even where two carry the same kind of value. The
 * getters and GetName return by value, so what a receiver has read stays valid after the sender's
 * message is gone.
 */
#pragma once

// Messages that carry a value. Each fixes its name; receivers compare the
// name first, then down-cast with dynamic_cast and ignore the message when
// the cast fails. Built on the sender's stack.

#include <cstdint>
#include <string>

#include "QMMessage.h"

namespace QMMessageNames {

inline constexpr const char* kTabKeyReceived = "Tab Key Received";
inline constexpr const char* kNavigateScene = "navigate scene";
inline constexpr const char* kNavigatorSelectedScene = "Navigator Selected Scene";
inline constexpr const char* kSelectScriptNote = "Select ScriptNote";
// This name is also the beginning of the next one, so receivers must compare whole names; a prefix
// test would take the no-scroll message for this one.
inline constexpr const char* kNavigateScriptNote = "Navigate ScriptNote";
inline constexpr const char* kNavigateScriptNoteNoScroll = "Navigate ScriptNote, no scroll";
inline constexpr const char* kWatermarkChanged = "Watermark Changed";
inline constexpr const char* kSelectCharacterArc = "Select Character Arc";

}  // namespace QMMessageNames

// Tab was pressed in an edit control; handed to the control's dispatcher.
class QMTabKeyMessage : public QMMessage {
public:
    explicit QMTabKeyMessage(bool shiftDown) : fShiftDown(shiftDown) {}
    std::string GetName() const override { return QMMessageNames::kTabKeyReceived; }
    bool GetShiftDown() const { return fShiftDown; }

private:
    bool fShiftDown;
};

class QMNavigateSceneMessage : public QMMessage {
public:
    // sceneIndex: the scene's index in the script, from 0.
    explicit QMNavigateSceneMessage(int32_t sceneIndex) : fSceneIndex(sceneIndex) {}
    std::string GetName() const override { return QMMessageNames::kNavigateScene; }
    int32_t GetSceneIndex() const { return fSceneIndex; }

private:
    int32_t fSceneIndex;
};

// Holds the same kind of index as QMNavigateSceneMessage but has its own name, so an observer
// registered for one does not hear the other.
class QMSelectSceneMessage : public QMMessage {
public:
    explicit QMSelectSceneMessage(int32_t sceneIndex) : fSceneIndex(sceneIndex) {}
    std::string GetName() const override { return QMMessageNames::kNavigatorSelectedScene; }
    int32_t GetSceneIndex() const { return fSceneIndex; }

private:
    int32_t fSceneIndex;
};

class QMSelectScriptNoteMessage : public QMMessage {
public:
    explicit QMSelectScriptNoteMessage(int32_t noteId) : fNoteId(noteId) {}
    std::string GetName() const override { return QMMessageNames::kSelectScriptNote; }
    int32_t GetNoteId() const { return fNoteId; }

private:
    int32_t fNoteId;
};

class QMNavigateScriptNoteMessage : public QMMessage {
public:
    explicit QMNavigateScriptNoteMessage(int32_t noteId) : fNoteId(noteId) {}
    std::string GetName() const override { return QMMessageNames::kNavigateScriptNote; }
    int32_t GetNoteId() const { return fNoteId; }

private:
    int32_t fNoteId;
};

// Differs from QMNavigateScriptNoteMessage only in class and name; no flag in the message speaks
// of scrolling, so a receiver that handles both must tell them apart by one of these.
class QMNavigateScriptNoteNoScrollMessage : public QMMessage {
public:
    explicit QMNavigateScriptNoteNoScrollMessage(int32_t noteId) : fNoteId(noteId) {}
    std::string GetName() const override { return QMMessageNames::kNavigateScriptNoteNoScroll; }
    int32_t GetNoteId() const { return fNoteId; }

private:
    int32_t fNoteId;
};

// Takes the text by value and moves it in, so the message does not depend on the sender's string
// staying alive or unchanged.
class QMWatermarkChangedMessage : public QMMessage {
public:
    explicit QMWatermarkChangedMessage(std::string watermark) : fWatermark(std::move(watermark)) {}
    std::string GetName() const override { return QMMessageNames::kWatermarkChanged; }
    std::string GetWatermark() const { return fWatermark; }

private:
    std::string fWatermark;
};

class QMSelectCharacterArcMessage : public QMMessage {
public:
    explicit QMSelectCharacterArcMessage(std::string characterName) : fCharacterName(std::move(characterName)) {}
    std::string GetName() const override { return QMMessageNames::kSelectCharacterArc; }
    std::string GetCharacterName() const { return fCharacterName; }

private:
    std::string fCharacterName;
};
