#pragma once

// The program-wide table of font substitutions: which font to use in place
// of a font that a script names. It is made with its built-in defaults,
// replaced by the table stored under the settings tag "FmaP" when the
// application starts, and stored there again when it shuts down.
//
// Stored form: a vector of substitutions ("VectorSize", then one record per
// entry), each entry the font name and its substitute as strings.

#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMSettingsStatus.h"
#include "QMStreamObject.h"

// One substitution.
class QMFontMapObject : public QMStreamObject {
public:
    QMFontMapObject() = default;
    QMFontMapObject(std::string fontName, std::string substitute)
        : fFontName(std::move(fontName)), fSubstitute(std::move(substitute)) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetFontName() const { return fFontName; }
    const std::string& GetSubstitute() const { return fSubstitute; }

    bool operator==(const QMFontMapObject& other) const {
        return fFontName == other.fFontName && fSubstitute == other.fSubstitute;
    }

private:
    std::string fFontName;
    std::string fSubstitute;
};

class QMFontMappingMgr : public QMStreamObject, public QMAbstractSingleton<QMFontMappingMgr> {
public:
    enum class Defaults { kLeaveEmpty, kReload };

    // Filled with the default table.
    QMFontMappingMgr();
    QMFontMappingMgr(const QMFontMappingMgr&) = delete;
    QMFontMappingMgr& operator=(const QMFontMappingMgr&) = delete;

    // Replaces the table with the stored entries; the defaults are not kept.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Empties the table, then fills the defaults in again when asked.
    void ResetTable(Defaults defaults);

    // The table stored under "FmaP" replaces this one; without a stored
    // table (or with a damaged one) this one stays as it is.
    void LoadFromPreferences();
    // Answers whether the table reached the settings file (not saved
    // without a settings store).
    QMSettingsStatus SaveToPreferences() const;

    const std::vector<QMFontMapObject>& GetTable() const { return fTable; }

    // The font to give the platform for `name`: "Courier" (exactly) first
    // becomes "Courier Quillmate" where that is installed, else "Courier
    // New"; an installed name stays; otherwise the first table entry of
    // exactly that name gives its substitute when the substitute is
    // installed. Anything else maps to "Courier Quillmate", and an entry
    // whose substitute is not installed on this machine is dropped from
    // the table on the way.
    std::string MapFontName(const std::string& name);

private:
    std::vector<QMFontMapObject> fTable;
};

// The name mapped through the program's table (MapFontName); the name
// itself where the program holds no table (before start-up, in tests of
// other parts).
std::string QMMapFontName(const std::string& name);
