#pragma once

// Typed single settings in the registry store (os/QMRegistryStore), under
// the key path given at construction:
//
//   integer, colour      integer value [name] (a colour packs red, green
//                        and blue into bits 0-23, each component / 257)
//   text, file, folder   string value [name]; a switch is "true" or "false"
//   rectangle            subkey [name]: "X Position", "Y Position",
//                        "Width", "Height" as integers
//   font                 subkey [name]: "Name" text; "Size", "Style",
//                        "Text Color", "Background Color" integers
//   set of texts         subkey [name], one string value per entry
//
// The first write creates the key path, so settings are never silently
// dropped. The cloud password never reaches the store: it goes to the
// secret store (QMSecretStore), the desktop keyring where one runs.

#include "QMPreferenceImp.h"
#include "QMRegistryValue.h"

#include <optional>

class QMRegistryStore;

class QPPreference : public QMPreferenceImp {
public:
    // Over the user's store (QMRegistryStore::Default(), looked up on each
    // call).
    explicit QPPreference(std::string keyPath);
    QPPreference(std::string keyPath, QMRegistryStore& store);

    void EnumerateValues(std::string_view name, std::map<std::string, std::string>& values) override;
    void GetString(std::string_view name, std::string& text) override;
    void GetInt(std::string_view name, int32_t& value) override;
    void GetFont(std::string_view name, QMFontSpec& font) override;
    void GetRect(std::string_view name, QMRect& rect) override;
    void GetColor(std::string_view name, QMColor& color) override;
    void GetBool(std::string_view name, bool& value) override;
    void GetFileSpec(std::string_view name, QMFileSpec& file) override;
    void GetDirectorySpec(std::string_view name, QMDirectorySpec& folder) override;
    bool Exists(std::string_view name) override;
    QMSettingsStatus ReplaceValues(std::string_view name, const std::map<std::string, std::string>& values) override;
    QMSettingsStatus SetInt(std::string_view name, int32_t value) override;
    QMSettingsStatus SetFont(std::string_view name, const QMFontSpec& font) override;
    QMSettingsStatus SetRect(std::string_view name, const QMRect& rect) override;
    QMSettingsStatus SetColor(std::string_view name, const QMColor& color) override;
    QMSettingsStatus SetBool(std::string_view name, bool value) override;
    QMSettingsStatus SetFileSpec(std::string_view name, const QMFileSpec& file) override;
    QMSettingsStatus SetDirectorySpec(std::string_view name, const QMDirectorySpec& folder) override;
    QMSettingsStatus SetString(std::string_view name, std::string_view text) override;
    QMSettingsStatus DeleteValue(std::string_view name) override;

    // A stored text is taken only when it is shorter than this many bytes
    // (the platform's longest path), so a text that cannot be a setting is
    // not carried around.
    static constexpr size_t kMaxStringLength = 4096;
    // Sets of texts: longer names or texts are skipped when read.
    static constexpr size_t kMaxSetNameLength = 255;
    static constexpr size_t kMaxSetTextLength = 2048;

    static int32_t PackColor(const QMColor& color);
    static QMColor UnpackColor(int32_t packed);

private:
    std::string SubkeyPath(std::string_view name) const;
    // The text of a string value; empty for a missing value, another type
    // or a text too long. Cut at its first NUL byte.
    std::string ReadString(const std::string& path, std::string_view name) const;
    std::optional<int32_t> ReadInt(const std::string& path, std::string_view name) const;
    // Writes a value under the key path, creating the path first.
    QMSettingsStatus Write(std::string_view name, QMRegistryValue value);

    QMRegistryStore& Store() const;

    QMRegistryStore* fStore;  // null: the user's store
};
