#pragma once

// Whole settings objects, each stored as one object record in one binary
// value of the settings root named by a four-character tag. Callers set
// their defaults, then Read; they Write when the settings are to persist.
//
// The stored value is exactly the record: a 32-bit big-endian body length,
// then the body as the object's Write produced it.

#include "QMAbstractSingleton.h"
#include "QMSettingsStatus.h"

#include <string_view>

class QMStreamObject;

class QMPrefsDataStore : public QMAbstractSingleton<QMPrefsDataStore> {
public:
    // True when a record was stored under the tag and read into the object.
    // False when there is none, and also when the stored record is damaged
    // (a warning is logged); a damaged record may have been read in part,
    // so a caller that must keep its defaults reads into a scratch copy.
    virtual bool Read(QMStreamObject& object, std::string_view tag) = 0;
    // Answers whether the record reached the settings file.
    virtual QMSettingsStatus Write(const QMStreamObject& object, std::string_view tag) = 0;
};
