#pragma once

// The options of each report, kept between runs in the settings under a
// tag of its own. A preference object loads itself when it is made and
// saves itself when it is destroyed (a cancelled dialog saves the values it
// loaded). The report font and the nine report elements (kinds 1 title,
// 2 to 7 per report, 8 page header, 9 page footer) are shared by all; only
// the font name of the elements is stored, the elements are rebuilt.
//
// Stored form (a stream object record; strings are a 32-bit length and the
// bytes, booleans 16-bit):
//   CarT: elements, sort text, speaking, non-speaking, total scenes, dialogues
//   ChrT: elements, scene headings, dialogue, arc beats, character name
//   StrT: character, scene, profanity statistics, elements
//   SprT: elements, text document (int32), excluded element types (vector)
//   SnrT: elements, excluded types, elements, hidden columns, elements, sort
//   LorT, ScrT: elements, sort text
// where "elements" is a record holding the font name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QMElementList.h"
#include "QMReportElement.h"
#include "QMStreamObject.h"

class QMReportElementPrefs : public QMStreamObject {
public:
    static constexpr const char* kDefaultFontName = "Courier Quillmate";

    QMReportElementPrefs();

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // A copy of the first element of the kind; a kind-0 element in the
    // default font when there is none.
    QMReportElement GetElement(int32_t kind) const;
    const std::string& GetFontName() const { return fFontName; }
    // Renames the font of every element; sizes and styles stay.
    void SetFontName(const std::string& name);

private:
    std::vector<QMReportElement> fElements;
    std::string fFontName;
};

class QMReportPrefs : public QMStreamObject {
public:
    ~QMReportPrefs() override = default;

    QMReportElementPrefs& GetElementPrefs() { return fElementPrefs; }
    const QMReportElementPrefs& GetElementPrefs() const { return fElementPrefs; }
    std::string GetFontName() const { return fElementPrefs.GetFontName(); }
    void SetFontName(const std::string& name) { fElementPrefs.SetFontName(name); }

protected:
    // Reads the settings of the tag over the defaults; a damaged record
    // throws "Corrupted file" out of the constructor of the derived class.
    void Load(std::string_view tag);
    // Writes them; a failure is logged, never thrown (a destructor calls it).
    void Save(std::string_view tag) const noexcept;

    QMReportElementPrefs fElementPrefs;
};

class QMCastReportPrefs : public QMReportPrefs {
public:
    QMCastReportPrefs();
    ~QMCastReportPrefs() override;
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::string SortBy;
    bool ShowSpeakingScenes = true;
    bool ShowNonSpeakingScenes = true;
    bool ShowTotalScenes = true;
    bool ShowTotalDialogues = true;
};

class QMCharacterReportPrefs : public QMReportPrefs {
public:
    QMCharacterReportPrefs();
    ~QMCharacterReportPrefs() override;
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::string CharacterName;
    bool IncludeSceneHeadings = true;
    bool IncludeDialogue = true;
    bool IncludeArcBeats = true;
};

class QMStatisticsReportPrefs : public QMReportPrefs {
public:
    QMStatisticsReportPrefs();
    ~QMStatisticsReportPrefs() override;
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool IncludeCharacterStatistics = true;
    bool IncludeSceneStatistics = true;
    bool IncludeProfanityStatistics = false;
};

class QMScriptReportPrefs : public QMReportPrefs {
public:
    QMScriptReportPrefs();
    ~QMScriptReportPrefs() override;
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // 1: a text document; anything else: a script document.
    int32_t ReportInTextDocument = 0;
    QMElementList ExcludedElements;
};

class QMScriptNoteReportPrefs : public QMReportPrefs {
public:
    QMScriptNoteReportPrefs();
    ~QMScriptNoteReportPrefs() override;
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::vector<std::string> ExcludedTypes;
    std::vector<std::string> HiddenColumns;
    std::string SortBy = "Script Order";
};

// The location and the scene report: a sort text alone.
class QMSortReportPrefs : public QMReportPrefs {
public:
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::string SortBy;
};

class QMLocationReportPrefs : public QMSortReportPrefs {
public:
    QMLocationReportPrefs();
    ~QMLocationReportPrefs() override;
    void Read(QMIStream& in) override;
};

class QMSceneReportPrefs : public QMSortReportPrefs {
public:
    QMSceneReportPrefs();
    ~QMSceneReportPrefs() override;
};
