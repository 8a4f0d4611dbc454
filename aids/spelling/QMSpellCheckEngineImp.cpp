/*
 * Keeps the three spelling options in step between the engine's fields, the settings and whoever
 * listens for changes. A setter stores its value and posts a notification, but does not write the
 * settings; that is left to WriteOptions. Saving and loading go through a scratch record, which
 * fixes the order of the values in the stream. The two functions at the end hand out the
 * registered engine, loaded at most once, and tell whether its spelling is loaded.
 */
#include "QMSpellCheckEngineImp.h"

#include "QMIStream.h"
#include "QMMessage.h"
#include "QMNotificationCenter.h"
#include "QMOStream.h"
#include "QMPrefsDataStore.h"

namespace {

void PostOptionsChanged() {
    // Without a notification center the option is still changed, just not announced.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostMessage(QMNotification(QMGenericMessage(QMSpellCheckEngineImp::kOptionsChanged), nullptr));
}

// The options alone, read into a scratch copy so that a damaged record
// leaves the defaults.
class OptionsRecord : public QMStreamObject {
public:
    void Read(QMIStream& in) override {
        // The reserved text comes first in the stream and has to be read, though its value is
        // dropped, or the bools would be read from the wrong place.
        std::string reserved;
        in.ReadString(reserved);
        in.ReadBool(capitalization);
        in.ReadBool(repeated);
        in.ReadBool(automatic);
    }
    void Write(QMOStream& out) const override {
        out.WriteString(std::string());
        out.WriteBool(capitalization);
        out.WriteBool(repeated);
        out.WriteBool(automatic);
    }
    bool capitalization = true, repeated = true, automatic = true;
};

}  // namespace

void QMSpellCheckEngineImp::SetAutomaticSpellChecking(bool on) {
    fAutomaticSpellChecking = on;
    PostOptionsChanged();
}

void QMSpellCheckEngineImp::SetCheckRepeatedWords(bool on) {
    fCheckRepeatedWords = on;
    PostOptionsChanged();
}

void QMSpellCheckEngineImp::SetCheckCapitalization(bool on) {
    fCheckCapitalization = on;
    PostOptionsChanged();
}

void QMSpellCheckEngineImp::Read(QMIStream& in) {
    // A fresh record starts with all three options on, so the engine's current values play no part
    // here, unlike in ReadOptions.
    OptionsRecord record;
    record.Read(in);
    fCheckCapitalization = record.capitalization;
    fCheckRepeatedWords = record.repeated;
    fAutomaticSpellChecking = record.automatic;
}

void QMSpellCheckEngineImp::Write(QMOStream& out) const {
    OptionsRecord record;
    record.capitalization = fCheckCapitalization;
    record.repeated = fCheckRepeatedWords;
    record.automatic = fAutomaticSpellChecking;
    record.Write(out);
}

void QMSpellCheckEngineImp::ReadOptions() {
    QMPrefsDataStore* store = QMPrefsDataStore::Instance();
    if (!store) return;
    OptionsRecord record;
    record.capitalization = fCheckCapitalization;
    record.repeated = fCheckRepeatedWords;
    record.automatic = fAutomaticSpellChecking;
    // A failed read returns before any field is assigned, so the engine keeps its options even if
    // the record was partly filled.
    if (!store->Read(record, kOptionsTag)) return;
    fCheckCapitalization = record.capitalization;
    fCheckRepeatedWords = record.repeated;
    fAutomaticSpellChecking = record.automatic;
}

void QMSpellCheckEngineImp::WriteOptions() const {
    if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Write(*this, kOptionsTag);
}

QMSpellCheckEngineImp* EnsureSpellEngineStarted() {
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    // StartOnce sets its flag before it loads, so a later call returns the engine without another
    // try.
    if (engine) engine->StartOnce();
    return engine;
}

bool IsSpellEngineReady() {
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    // This does not start the engine, so call EnsureSpellEngineStarted first.
    return engine && engine->IsSpellingLoaded();
}
