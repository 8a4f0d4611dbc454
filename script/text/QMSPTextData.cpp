#include "QMSPTextData.h"

#include <utility>

#include "QMFourCharCode.h"
#include "QMHeaderMgr.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMWholeVectorRecord.h"

namespace {

// Writes an object's record under a fixed id, whatever id the object has:
// the data-file streams chain such records so a reader can find them.
class QMRecordWithID : public QMStreamObject {
public:
    QMRecordWithID(const QMStreamObject& record, const char* code) : fRecord(record) {
        SetStreamID(static_cast<int32_t>(QMFourCharCode::Pack(code)));
    }
    void Read(QMIStream&) override {}
    void Write(QMOStream& out) const override { fRecord.Write(out); }

private:
    const QMStreamObject& fRecord;
};

using Names = QMWholeVectorRecord<QMNameObject>;

void WriteNames(QMOStream& out, const std::vector<QMNameObject>& names, const char* code) {
    const QMStreamObjectVector<QMNameObject> vector(names);
    if (code)
        out.WriteObject(QMRecordWithID(vector, code));
    else
        out.WriteObject(vector);
}

}  // namespace

QMSPTextData::QMSPTextData(QMSPText& owner) : fOwner(owner), fSceneNumberText(owner) {
    fSceneNumbers.BindText(&fSceneNumberText);
}

QMSPTextData::~QMSPTextData() = default;

void QMSPTextData::SetScriptNoteMgr(QMScriptNoteMgr& manager) { fScriptNotes = &manager; }

// Items, in order: 1 paragraph runs; 2 the script's element list; 3 the
// member set; 4 to 9 the Typefill lists (characters, extensions,
// transitions, scene intros, locations, times of day); 10 macros; 11 a
// header-and-footer record no longer used (a default one is written, the
// one read is dropped); 12 a flag no longer used (false); 13 to 15 the
// reserved flag, breaking at sentences, the second reserved flag; 16
// revision sets; 17 locked pages; 18 the note manager; 19 the script's
// MORE and CONT'D settings; 20 the script's deletions; 21 split dual
// dialogue; 22 speech actors; 23 voices; 24 index-card settings; 25 scene
// numbers; 26 the automatic cast list; 27 its element's name; 28 the
// second cast-list flag; 29 and 30 the scene-heading separators; 31 named
// colours.
void QMSPTextData::Write(QMOStream& out) const {
    QMScript& script = fOwner.GetScript();
    out.WriteObject(fParagraphData);
    out.WriteObject(QMRecordWithID(script.GetElementList(), "eLEM"));
    out.WriteObject(fMemberSet);
    out.WriteObject(QMRecordWithID(QMStreamObjectVector<QMCharacter>(fTypefillCharacters), "tFCH"));
    WriteNames(out, fTypefillExtensions, "tFCE");
    WriteNames(out, fTypefillTransitions, "tFTR");
    WriteNames(out, fTypefillSceneIntros, "tFSI");
    WriteNames(out, fTypefillLocations, nullptr);
    WriteNames(out, fTypefillTimesOfDay, "tFST");
    out.WriteObject(QMRecordWithID(QMStreamObjectVector<QMMacroObject>(fMacros), "mCRO"));
    out.WriteObject(QMHeaderMgr());
    out.WriteBool(false);
    out.WriteBool(fReservedFlagA);
    out.WriteBool(fBreakAtSentences);
    out.WriteBool(fReservedFlagB);
    out.WriteObject(QMRecordWithID(fRevisions, "rVIS"));
    out.WriteObject(fLockedPages);
    out.WriteObject(QMRecordWithID(*fScriptNotes, "sNTE"));
    out.WriteObject(script.GetMoreContinued());
    out.WriteObject(script.GetDeletionMgr());
    out.WriteObject(QMStreamObjectVector<QMDualDialogueObject>(fDualDialogues));
    out.WriteObject(QMRecordWithID(QMStreamObjectVector<QMActor>(fActors), "aCTR"));
    out.WriteObject(fVoicePrefs);
    out.WriteObject(fIndexCardPrefs);
    out.WriteObject(fSceneNumbers);
    out.WriteBool(fAutoCastList);
    out.WriteString(fCastListElementName);
    out.WriteBool(fCastListFlag);
    out.WriteString(fSceneIntroSeparator);
    out.WriteString(fTimeOfDaySeparator);
    out.WriteObject(QMStreamObjectVector<QMNamedColor>(fNamedColors));
}

void QMSPTextData::Read(QMIStream& in) {
    QMScript& script = fOwner.GetScript();
    QMHeaderMgr unusedHeader;
    bool unusedFlag = false;
    in.ReadObject(fParagraphData);
    in.ReadObject(script.GetElementList());
    in.ReadObject(fMemberSet);
    QMWholeVectorRecord<QMCharacter> characters(fTypefillCharacters);
    in.ReadObject(characters);
    Names extensions(fTypefillExtensions), transitions(fTypefillTransitions), intros(fTypefillSceneIntros),
        locations(fTypefillLocations), times(fTypefillTimesOfDay);
    in.ReadObject(extensions).ReadObject(transitions).ReadObject(intros).ReadObject(locations).ReadObject(times);
    // A damaged macro record stops the reading and keeps the list it had.
    QMWholeVectorRecord<QMMacroObject> macros(fMacros);
    in.ReadObject(macros);
    in.ReadObject(unusedHeader);
    in.ReadBool(unusedFlag);
    in.ReadBool(fReservedFlagA).ReadBool(fBreakAtSentences).ReadBool(fReservedFlagB);
    in.ReadObject(fRevisions);
    in.ReadObject(fLockedPages);
    in.ReadObject(*fScriptNotes);
    in.ReadObject(script.GetMoreContinued());
    in.ReadObject(script.GetDeletionMgr());
    QMWholeVectorRecord<QMDualDialogueObject> dualDialogues(fDualDialogues);
    in.ReadObject(dualDialogues);
    QMWholeVectorRecord<QMActor> actors(fActors);
    in.ReadObject(actors);
    in.ReadObject(fVoicePrefs);
    in.ReadObject(fIndexCardPrefs);
    in.ReadObject(fSceneNumbers);
    in.ReadBool(fAutoCastList);
    in.ReadString(fCastListElementName);
    in.ReadBool(fCastListFlag);
    in.ReadString(fSceneIntroSeparator);
    in.ReadString(fTimeOfDaySeparator);
    QMWholeVectorRecord<QMNamedColor> namedColors(fNamedColors);
    in.ReadObject(namedColors);
}
