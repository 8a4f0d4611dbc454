#pragma once

// The script data record that a script text holds by value: for now the
// paragraph runs and the option to break dialogue and action at sentence
// ends.
// FIXME: the record's other members (scene numbers, revision sets, locked
// pages, dual dialogue, macros, name lists, the note manager) and its full
// stream come with the managers that own them.

#include "QMSPParagraphDataMgr.h"
#include "QMStreamObject.h"

class QMSPText;

class QMSPTextData : public QMStreamObject {
public:
    explicit QMSPTextData(QMSPText& owner) : fOwner(owner) {}
    QMSPTextData(const QMSPTextData&) = delete;
    QMSPTextData& operator=(const QMSPTextData&) = delete;

    // The paragraph runs as their counted vector.
    void Read(QMIStream& in) override { fParagraphData.Read(in); }
    void Write(QMOStream& out) const override { fParagraphData.Write(out); }

    QMSPText& GetOwner() const { return fOwner; }
    QMSPParagraphDataMgr& GetParagraphDataMgr() { return fParagraphData; }
    bool GetBreakDialogueAndActionAtSentences() const { return fBreakAtSentences; }
    void SetBreakDialogueAndActionAtSentences(bool on) { fBreakAtSentences = on; }

private:
    QMSPText& fOwner;
    QMSPParagraphDataMgr fParagraphData;
    bool fBreakAtSentences = true;
};
