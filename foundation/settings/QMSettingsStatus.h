#pragma once

// What a settings write answers: whether the change reached the settings
// file. A change that did not (the file cannot be read or written) still
// holds for this run; the caller decides whether to tell the writer.

enum class QMSettingsStatus { kSaved, kNotSaved };
