#pragma once

// A typed single setting, read and written at once (nothing is cached, so
// every handle sees every other handle's writes). A cheap handle: make one
// on the spot, set the default, then read over it:
//
//   bool shown = true;
//   QMPreference().GetBool(QMPrefKeys::kRulerShown, shown);
//
// Copies share the platform object.

#include "QMPreferenceImp.h"

#include <memory>

class QMPreference {
public:
    // Asks the registered QMPreferencesFactory; throws QMException when
    // none is registered.
    QMPreference();
    explicit QMPreference(std::shared_ptr<QMPreferenceImp> imp);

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
    void ReplaceValues(std::string_view name, const std::map<std::string, std::string>& values) const {
        fImp->ReplaceValues(name, values);
    }
    void SetInt(std::string_view name, int32_t value) const { fImp->SetInt(name, value); }
    void SetFont(std::string_view name, const QMFontSpec& font) const { fImp->SetFont(name, font); }
    void SetRect(std::string_view name, const QMRect& rect) const { fImp->SetRect(name, rect); }
    void SetColor(std::string_view name, const QMColor& color) const { fImp->SetColor(name, color); }
    void SetBool(std::string_view name, bool value) const { fImp->SetBool(name, value); }
    void SetFileSpec(std::string_view name, const QMFileSpec& file) const { fImp->SetFileSpec(name, file); }
    void SetDirectorySpec(std::string_view name, const QMDirectorySpec& folder) const {
        fImp->SetDirectorySpec(name, folder);
    }
    void SetString(std::string_view name, std::string_view text) const { fImp->SetString(name, text); }
    void SetString(std::string_view name, const char* text) const { fImp->SetString(name, text ? text : ""); }
    void GetWindowRect(std::string_view name, QMRect& rect) const { fImp->GetWindowRect(name, rect); }
    void SetWindowRect(std::string_view name, const QMRect& rect) const { fImp->SetWindowRect(name, rect); }
    void DeleteValue(std::string_view name) const { fImp->DeleteValue(name); }

private:
    std::shared_ptr<QMPreferenceImp> fImp;
};
