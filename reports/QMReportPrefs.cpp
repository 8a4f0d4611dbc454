/*
 * Holds the settings of the report kinds and carries them between runs through the preferences
 * data store. A settings object takes its defaults and then calls Load, which has the store read
 * the record into it; its destructor calls Save to write the record back. A record is a plain
 * sequence of values, so Read and Write of a class must keep the same order. Reads check CanRead
 * first, so a record that ends early leaves the remaining members as they were.
 */
#include "QMReportPrefs.h"

#include <exception>

#include "QMColor.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMPrefsDataStore.h"
#include "QMReportTexts.h"
#include "QMSettingsTags.h"
#include "QMStreamObjectVector.h"

namespace {

// What differs between the default elements; face, colours and indents are the same for all of
// them. The style combines QMReportStyle bits: 0x8005 is all caps, underline and bold (0x8000 + 4
// + 1).
struct DefaultElement {
    int32_t kind;
    int32_t size;
    int32_t style;
    int32_t alignment;
};

constexpr DefaultElement kDefaults[] = {
    {1, 18, 0x8005, 1}, {2, 14, 0x8003, 0}, {3, 12, 5, 0},      {4, 12, 1, 0},      {5, 12, 0x8001, 0},
    {6, 12, 0x8000, 0}, {7, 12, 0, 0},      {8, 10, 0x8001, 0}, {9, 10, 0x8001, 2},
};

// A stored string that is not empty replaces the value; a string read past
// the record's end changes nothing.
void ReadNonEmpty(QMIStream& in, std::string& value) {
    if (!in.CanRead()) return;
    std::string read;
    in.ReadString(read);
    if (!read.empty()) value = read;
}

// Unlike ReadNonEmpty this accepts an empty string, so a value stored empty comes back empty.
void ReadAny(QMIStream& in, std::string& value) {
    if (in.CanRead()) in.ReadString(value);
}

void ReadFlag(QMIStream& in, bool& value) {
    if (in.CanRead()) in.ReadBool(value);
}

void ReadElements(QMIStream& in, QMReportElementPrefs& prefs) {
    if (in.CanRead()) in.ReadObject(prefs);
}

}  // namespace

QMReportElementPrefs::QMReportElementPrefs() : fFontName(kDefaultFontName) {
    for (const DefaultElement& d : kDefaults) {
        // The window colour given here does not last: the QMReportElement constructor replaces a
        // background other than white.
        const QMFontSpec font(fFontName, d.size, d.style, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
        QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(QMParagraphSpec());
        paragraph.SetAllValid(true);
        // In points: the text runs from 1 inch to 7.5 inches.
        paragraph.SetLeftIndent(72);
        paragraph.SetRightIndent(540);
        paragraph.SetAlignment(d.alignment);
        fElements.emplace_back(d.kind, paragraph, font);
    }
}

void QMReportElementPrefs::Read(QMIStream& in) {
    std::string name;
    ReadNonEmpty(in, name);
    SetFontName(name);
}

void QMReportElementPrefs::Write(QMOStream& out) const { out.WriteString(fFontName); }

QMReportElement QMReportElementPrefs::GetElement(int32_t kind) const {
    for (const QMReportElement& element : fElements)
        if (element.GetKind() == kind) return element;
    // An unknown kind gives an element of kind 0 with default formatting, so callers need no check
    // for a missing one.
    return QMReportElement();
}

// The face is held in fFontName and again in each element's font, but only fFontName is stored, so
// both change together here. GetFont returns a copy; the new name reaches the element through
// SetFont, with size, style and colours kept.
void QMReportElementPrefs::SetFontName(const std::string& name) {
    if (name == fFontName) return;
    fFontName = name;
    for (QMReportElement& element : fElements) {
        QMFontSpec font = element.GetFont();
        font.SetName(name);
        element.SetFont(font);
    }
}

// Without a store the members keep their defaults. The derived constructors call this from their
// own bodies, because a virtual Read reaches a class only once its bases are built.
void QMReportPrefs::Load(std::string_view tag) {
    if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Read(*this, tag);
}

// Runs from destructors, where an escaping exception would end the program, so a failure is logged
// instead of passed on.
void QMReportPrefs::Save(std::string_view tag) const noexcept {
    try {
        if (QMPrefsDataStore* store = QMPrefsDataStore::Instance()) store->Write(*this, tag);
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string("the report settings could not be stored: ") + failure.what());
    }
}

// SortBy gets its default before Load, so that a stored value can replace it.
QMCastReportPrefs::QMCastReportPrefs() : SortBy(QMReportText(115)) { Load(QMSettingsTags::kCastReport); }
QMCastReportPrefs::~QMCastReportPrefs() { Save(QMSettingsTags::kCastReport); }

void QMCastReportPrefs::Read(QMIStream& in) {
    ReadElements(in, fElementPrefs);
    // An empty stored sort text leaves the default in place here, while the script note and sort
    // preferences take it over.
    ReadNonEmpty(in, SortBy);
    ReadFlag(in, ShowSpeakingScenes);
    ReadFlag(in, ShowNonSpeakingScenes);
    ReadFlag(in, ShowTotalScenes);
    ReadFlag(in, ShowTotalDialogues);
}

void QMCastReportPrefs::Write(QMOStream& out) const {
    out.WriteObject(fElementPrefs);
    out.WriteString(SortBy);
    out.WriteBool(ShowSpeakingScenes);
    out.WriteBool(ShowNonSpeakingScenes);
    out.WriteBool(ShowTotalScenes);
    out.WriteBool(ShowTotalDialogues);
}

QMCharacterReportPrefs::QMCharacterReportPrefs() { Load(QMSettingsTags::kCharacterReport); }
QMCharacterReportPrefs::~QMCharacterReportPrefs() { Save(QMSettingsTags::kCharacterReport); }

void QMCharacterReportPrefs::Read(QMIStream& in) {
    ReadElements(in, fElementPrefs);
    ReadFlag(in, IncludeSceneHeadings);
    ReadFlag(in, IncludeDialogue);
    ReadFlag(in, IncludeArcBeats);
    ReadAny(in, CharacterName);
}

void QMCharacterReportPrefs::Write(QMOStream& out) const {
    out.WriteObject(fElementPrefs);
    out.WriteBool(IncludeSceneHeadings);
    out.WriteBool(IncludeDialogue);
    out.WriteBool(IncludeArcBeats);
    out.WriteString(CharacterName);
}

QMStatisticsReportPrefs::QMStatisticsReportPrefs() { Load(QMSettingsTags::kStatisticsReport); }
QMStatisticsReportPrefs::~QMStatisticsReportPrefs() { Save(QMSettingsTags::kStatisticsReport); }

// The element preferences come last in this record, after the flags, so the order of the other
// classes does not fit it.
void QMStatisticsReportPrefs::Read(QMIStream& in) {
    ReadFlag(in, IncludeCharacterStatistics);
    ReadFlag(in, IncludeSceneStatistics);
    ReadFlag(in, IncludeProfanityStatistics);
    ReadElements(in, fElementPrefs);
}

void QMStatisticsReportPrefs::Write(QMOStream& out) const {
    out.WriteBool(IncludeCharacterStatistics);
    out.WriteBool(IncludeSceneStatistics);
    out.WriteBool(IncludeProfanityStatistics);
    out.WriteObject(fElementPrefs);
}

QMScriptReportPrefs::QMScriptReportPrefs() { Load(QMSettingsTags::kScriptReport); }
QMScriptReportPrefs::~QMScriptReportPrefs() { Save(QMSettingsTags::kScriptReport); }

void QMScriptReportPrefs::Read(QMIStream& in) {
    ReadElements(in, fElementPrefs);
    if (in.CanRead()) in.ReadInt32(ReportInTextDocument);
    if (in.CanRead()) in.ReadObject(ExcludedElements);
}

void QMScriptReportPrefs::Write(QMOStream& out) const {
    out.WriteObject(fElementPrefs);
    out.WriteInt32(ReportInTextDocument);
    out.WriteObject(ExcludedElements);
}

QMScriptNoteReportPrefs::QMScriptNoteReportPrefs() { Load(QMSettingsTags::kScriptNoteReport); }
QMScriptNoteReportPrefs::~QMScriptNoteReportPrefs() { Save(QMSettingsTags::kScriptNoteReport); }

// The element preferences stand in this record three times: at the start, after the excluded types
// and after the hidden columns. All three must be read, or the reads that follow would start at
// the wrong place. Write puts the same value in each; when reading, the last one stands.
void QMScriptNoteReportPrefs::Read(QMIStream& in) {
    ReadElements(in, fElementPrefs);
    if (in.CanRead()) {
        QMStreamObjectVector<std::string> types(ExcludedTypes);
        in.ReadObject(types);
    }
    ReadElements(in, fElementPrefs);
    if (in.CanRead()) {
        QMStreamObjectVector<std::string> columns(HiddenColumns);
        in.ReadObject(columns);
    }
    ReadElements(in, fElementPrefs);
    ReadAny(in, SortBy);
}

void QMScriptNoteReportPrefs::Write(QMOStream& out) const {
    out.WriteObject(fElementPrefs);
    out.WriteObject(QMStreamObjectVector<std::string>(ExcludedTypes));
    out.WriteObject(fElementPrefs);
    out.WriteObject(QMStreamObjectVector<std::string>(HiddenColumns));
    out.WriteObject(fElementPrefs);
    out.WriteString(SortBy);
}

void QMSortReportPrefs::Read(QMIStream& in) {
    ReadElements(in, fElementPrefs);
    ReadAny(in, SortBy);
}

void QMSortReportPrefs::Write(QMOStream& out) const {
    out.WriteObject(fElementPrefs);
    out.WriteString(SortBy);
}

QMLocationReportPrefs::QMLocationReportPrefs() {
    SortBy = QMReportText(88);
    Load(QMSettingsTags::kLocationReport);
}
QMLocationReportPrefs::~QMLocationReportPrefs() { Save(QMSettingsTags::kLocationReport); }

void QMLocationReportPrefs::Read(QMIStream& in) {
    // The constructor's text 88 holds when no record is read. Once Read runs, text 101 takes its
    // place, and it stays only if the record ends before its sort text; otherwise the stored one
    // follows from the base class.
    SortBy = QMReportText(101);
    QMSortReportPrefs::Read(in);
}

// SortBy belongs to the base class, so it is set in the body and not in an initialiser list, and
// ahead of Load so that a stored value wins.
QMSceneReportPrefs::QMSceneReportPrefs() {
    SortBy = QMReportText(88);
    Load(QMSettingsTags::kSceneReport);
}
QMSceneReportPrefs::~QMSceneReportPrefs() { Save(QMSettingsTags::kSceneReport); }
