#pragma once

// A typed single setting, read and written at once (nothing is cached, so
// every handle sees every other handle's writes). A cheap handle: make one
// on the spot, set the default, then read over it:
//
//   bool shown = true;
//   QMPreference().GetBool(QMPrefKeys::kRulerShown, shown);
//
// Copies share the platform object. Writers answer whether the change
// reached the settings file (QMSettingsStatus).

#include "QMPreferenceImp.h"

#include <memory>
#include <optional>

class QMPreference {
public:
    // Asks the registered QMPreferencesFactory; throws QMException when
    // none is registered.
    QMPreference();
    explicit QMPreference(std::shared_ptr<QMPreferenceImp> imp);

    // The program's settings; nothing when they are not set up (no
    // factory registered, or it makes no object), for a caller that then
    // keeps its default and remembers nothing:
    //
    //   if (const auto settings = QMPreference::Find()) settings->GetBool(key, include);
    static std::optional<QMPreference> Find();

    void EnumerateValues(std::string_view name, std::map<std::string, std::string>& values) const {
        fImp->EnumerateValues(name, values);
    }
    void GetString(std::string_view name, std::string& text) const { fImp->GetString(name, text); }
    void GetInt(std::string_view name, int32_t& value) const { fImp->GetInt(name, value); }
    void GetFont(std::string_view name, QMFontSpec& font) const { fImp->GetFont(name, font); }
    void GetRect(std::string_view name, QMRect& rect) const { fImp->GetRect(name, rect); }
    void GetColor(std::string_view name, QMColor& color) const { fImp->GetColor(name, color); }
    void GetBool(std::string_view name, bool& value) const { fImp->GetBool(name, value); }
    void GetFileSpec(std::string_view name, QMFileSpec& file) const { fImp->GetFileSpec(name, file); }
    void GetDirectorySpec(std::string_view name, QMDirectorySpec& folder) const {
        fImp->GetDirectorySpec(name, folder);
    }
    bool Exists(std::string_view name) const { return fImp->Exists(name); }
    QMSettingsStatus ReplaceValues(std::string_view name, const std::map<std::string, std::string>& values) const {
        return fImp->ReplaceValues(name, values);
    }
    QMSettingsStatus SetInt(std::string_view name, int32_t value) const { return fImp->SetInt(name, value); }
    QMSettingsStatus SetFont(std::string_view name, const QMFontSpec& font) const { return fImp->SetFont(name, font); }
    QMSettingsStatus SetRect(std::string_view name, const QMRect& rect) const { return fImp->SetRect(name, rect); }
    QMSettingsStatus SetColor(std::string_view name, const QMColor& color) const { return fImp->SetColor(name, color); }
    QMSettingsStatus SetBool(std::string_view name, bool value) const { return fImp->SetBool(name, value); }
    QMSettingsStatus SetFileSpec(std::string_view name, const QMFileSpec& file) const {
        return fImp->SetFileSpec(name, file);
    }
    QMSettingsStatus SetDirectorySpec(std::string_view name, const QMDirectorySpec& folder) const {
        return fImp->SetDirectorySpec(name, folder);
    }
    QMSettingsStatus SetString(std::string_view name, std::string_view text) const {
        return fImp->SetString(name, text);
    }
    QMSettingsStatus SetString(std::string_view name, const char* text) const {
        return fImp->SetString(name, text ? text : "");
    }
    void GetWindowRect(std::string_view name, QMRect& rect) const { fImp->GetWindowRect(name, rect); }
    QMSettingsStatus SetWindowRect(std::string_view name, const QMRect& rect) const {
        return fImp->SetWindowRect(name, rect);
    }
    QMSettingsStatus DeleteValue(std::string_view name) const { return fImp->DeleteValue(name); }

private:
    std::shared_ptr<QMPreferenceImp> fImp;
};
