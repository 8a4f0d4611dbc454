#pragma once

// The data record a script text holds by value: everything about a script
// that is not characters and styles but travels with its text (paragraph
// runs, scene numbers, locked pages, revision sets, the note manager, the
// Typefill lists, macros, speech actors and voices, named colours and a
// few script-wide settings). Its stream follows the script text's engine
// text; it also carries the script's element list, MORE and CONT'D
// settings and deletions, which the script owns.
//
// The record is not copyable. Reading stops at the first damaged item
// with the stream's exception; the items read before it stay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMActor.h"
#include "QMCharacter.h"
#include "QMColor.h"
#include "QMDualDialogueObject.h"
#include "QMIndexCardPrefs.h"
#include "QMKeptRecord.h"
#include "QMLockedPageMgr.h"
#include "QMMacroObject.h"
#include "QMNameObject.h"
#include "QMNamedColor.h"
#include "QMRevisionMgr.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPSceneNumberText.h"
#include "QMSceneNumberMgr.h"
#include "QMScriptNoteMgr.h"
#include "QMSet.h"
#include "QMStreamObject.h"
#include "QMVoicePrefs.h"

class QMSPText;

// A character and its highlight colour in the cast highlight table; the
// character's lines are shown in the colour while the entry is visible.
struct QMCastHighlight {
    std::string name;
    QMColor color;
    bool visible = true;
};

class QMSPTextData : public QMStreamObject {
public:
    explicit QMSPTextData(QMSPText& owner);
    ~QMSPTextData() override;
    QMSPTextData(const QMSPTextData&) = delete;
    QMSPTextData& operator=(const QMSPTextData&) = delete;

    // The 31 items in their fixed order (see the .cpp).
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    QMSPText& GetOwner() const { return fOwner; }
    QMSPParagraphDataMgr& GetParagraphDataMgr() { return fParagraphData; }
    QMSceneNumberMgr& GetSceneNumberMgr() { return fSceneNumbers; }
    QMLockedPageMgr& GetLockedPageMgr() { return fLockedPages; }
    QMRevisionMgr& GetRevisionMgr() { return fRevisions; }
    const QMRevisionMgr& GetRevisionMgr() const { return fRevisions; }
    QMScriptNoteMgr& GetScriptNoteMgr() { return *fScriptNotes; }
    QMIndexCardPrefs& GetIndexCardPrefs() { return fIndexCardPrefs; }
    // A manager handed over here belongs to the caller and outlives the
    // record; the record's own one goes.
    void SetScriptNoteMgr(QMScriptNoteMgr& manager);
    QMSet& GetMemberSet() { return fMemberSet; }
    std::vector<QMDualDialogueObject>& GetDualDialogues() { return fDualDialogues; }
    std::vector<QMNamedColor>& GetNamedColors() { return fNamedColors; }
    std::vector<QMCastHighlight>& GetCastHighlights() { return fCastHighlights; }
    const std::vector<QMCastHighlight>& GetCastHighlights() const { return fCastHighlights; }

    // The speech actors, in order, and the reading-aloud settings. The
    // script's cast is its Typefill Characters list: each character names
    // its actor.
    std::vector<QMActor>& GetActors() { return fActors; }
    QMVoicePrefs& GetVoicePrefs() { return fVoicePrefs; }

    // The script's macros, in list order.
    QMMacroList& GetMacros() { return fMacros; }
    const QMMacroList& GetMacros() const { return fMacros; }

    std::vector<QMCharacter>& GetTypefillCharacters() { return fTypefillCharacters; }
    std::vector<QMNameObject>& GetTypefillExtensions() { return fTypefillExtensions; }
    std::vector<QMNameObject>& GetTypefillSceneIntros() { return fTypefillSceneIntros; }
    std::vector<QMNameObject>& GetTypefillLocations() { return fTypefillLocations; }
    std::vector<QMNameObject>& GetTypefillTimesOfDay() { return fTypefillTimesOfDay; }
    std::vector<QMNameObject>& GetTypefillTransitions() { return fTypefillTransitions; }

    const std::string& GetSceneIntroSeparator() const { return fSceneIntroSeparator; }
    void SetSceneIntroSeparator(const std::string& text) { fSceneIntroSeparator = text; }
    const std::string& GetTimeOfDaySeparator() const { return fTimeOfDaySeparator; }
    void SetTimeOfDaySeparator(const std::string& text) { fTimeOfDaySeparator = text; }
    bool GetBreakDialogueAndActionAtSentences() const { return fBreakAtSentences; }
    void SetBreakDialogueAndActionAtSentences(bool on) { fBreakAtSentences = on; }
    bool GetAutoCastList() const { return fAutoCastList; }
    void SetAutoCastList(bool on) { fAutoCastList = on; }
    const std::string& GetCastListElementName() const { return fCastListElementName; }
    void SetCastListElementName(const std::string& name) { fCastListElementName = name; }

private:
    QMSPText& fOwner;
    QMSet fMemberSet;
    QMMacroList fMacros;
    std::vector<QMDualDialogueObject> fDualDialogues;
    QMSPSceneNumberText fSceneNumberText;
    QMSceneNumberMgr fSceneNumbers;
    QMLockedPageMgr fLockedPages;
    QMScriptNoteMgr fOwnScriptNotes;
    QMScriptNoteMgr* fScriptNotes = &fOwnScriptNotes;
    QMSPParagraphDataMgr fParagraphData;
    std::vector<QMActor> fActors;
    QMRevisionMgr fRevisions;
    QMVoicePrefs fVoicePrefs;
    std::vector<QMNamedColor> fNamedColors;
    std::vector<QMCastHighlight> fCastHighlights;  // not stored
    std::vector<QMCharacter> fTypefillCharacters;
    std::vector<QMNameObject> fTypefillExtensions;
    std::vector<QMNameObject> fTypefillSceneIntros;
    std::vector<QMNameObject> fTypefillLocations;
    std::vector<QMNameObject> fTypefillTimesOfDay;
    std::vector<QMNameObject> fTypefillTransitions;
    std::string fSceneIntroSeparator = ". ";
    std::string fTimeOfDaySeparator = " - ";
    bool fReservedFlagA = false;
    bool fBreakAtSentences = true;
    bool fReservedFlagB = false;
    QMIndexCardPrefs fIndexCardPrefs;
    bool fAutoCastList = true;
    bool fCastListFlag = true;
    std::string fCastListElementName = "Cast List";
};
