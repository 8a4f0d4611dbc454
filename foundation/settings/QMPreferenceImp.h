#pragma once

// The platform's side of QMPreference: typed single settings stored under
// a key path (the program's settings root). Readers leave their output
// unchanged when nothing usable is stored under the name, so callers set
// the default first and then read. Writers answer whether the change
// reached the settings file.
//
// Integers, texts, switches, colours, files and folders are values named
// [name] directly under the key; rectangles, fonts and sets of texts are
// subkeys named [name].

#include "QMSettingsStatus.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class QMColor;
class QMDirectorySpec;
class QMFileSpec;
class QMFontSpec;
struct QMRect;

class QMPreferenceImp {
public:
    explicit QMPreferenceImp(std::string keyPath) : fKeyPath(std::move(keyPath)) {}
    virtual ~QMPreferenceImp() = default;
    QMPreferenceImp(const QMPreferenceImp&) = delete;
    QMPreferenceImp& operator=(const QMPreferenceImp&) = delete;

    // Adds the texts of the set [name] to `values`; an entry already in the
    // map keeps its text.
    virtual void EnumerateValues(std::string_view name, std::map<std::string, std::string>& values) = 0;
    virtual void GetString(std::string_view name, std::string& text) = 0;
    virtual void GetInt(std::string_view name, int32_t& value) = 0;
    virtual void GetFont(std::string_view name, QMFontSpec& font) = 0;
    virtual void GetRect(std::string_view name, QMRect& rect) = 0;
    virtual void GetColor(std::string_view name, QMColor& color) = 0;
    virtual void GetBool(std::string_view name, bool& value) = 0;
    virtual void GetFileSpec(std::string_view name, QMFileSpec& file) = 0;
    virtual void GetDirectorySpec(std::string_view name, QMDirectorySpec& folder) = 0;
    virtual bool Exists(std::string_view name) = 0;
    // Makes the set [name] hold exactly `values`.
    virtual QMSettingsStatus ReplaceValues(std::string_view name, const std::map<std::string, std::string>& values) = 0;
    virtual QMSettingsStatus SetInt(std::string_view name, int32_t value) = 0;
    virtual QMSettingsStatus SetFont(std::string_view name, const QMFontSpec& font) = 0;
    virtual QMSettingsStatus SetRect(std::string_view name, const QMRect& rect) = 0;
    virtual QMSettingsStatus SetColor(std::string_view name, const QMColor& color) = 0;
    virtual QMSettingsStatus SetBool(std::string_view name, bool value) = 0;
    virtual QMSettingsStatus SetFileSpec(std::string_view name, const QMFileSpec& file) = 0;
    virtual QMSettingsStatus SetDirectorySpec(std::string_view name, const QMDirectorySpec& folder) = 0;
    virtual QMSettingsStatus SetString(std::string_view name, std::string_view text) = 0;
    // A window's frame; stored as a rectangle unless the platform knows better.
    virtual void GetWindowRect(std::string_view name, QMRect& rect) { GetRect(name, rect); }
    virtual QMSettingsStatus SetWindowRect(std::string_view name, const QMRect& rect) {
        return SetRect(name, rect);
    }
    // Removes value [name], or else the set or rectangle [name].
    virtual QMSettingsStatus DeleteValue(std::string_view name) = 0;

    const std::string& GetKeyPath() const { return fKeyPath; }

private:
    std::string fKeyPath;
};
