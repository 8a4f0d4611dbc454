#pragma once

// The scene that holds a position: from the scene heading at or before it
// to the next scene heading or the end of the text. Trimmed, the range is
// the scene's body as it counts for its length: it stops before an "End of
// Scene", "End of Act" or "End of cold Opening" paragraph and leaves out
// trailing blanks, tabs and returns.

#include <memory>

#include "QMRangeSpec.h"

class QMSPText;

enum class QMSceneTrim { kNo, kYes };

class QMSceneRangeSpec : public QMRangeSpec {
public:
    explicit QMSceneRangeSpec(const QMRangeSpec& position = QMRangeSpec(), QMSceneTrim trim = QMSceneTrim::kNo)
        : fPosition(position.Clone()), fTrim(trim) {}

    // Resolved against a script text only; another accessor is an error.
    QMGenericRange<int> Resolve(QMRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QMRangeSpec> NewInstance() const override { return std::make_unique<QMSceneRangeSpec>(); }
    void CopyTo(QMRangeSpec& target) const override;

private:
    int32_t SceneStart(QMSPText& text, int32_t offset) const;
    int32_t SceneEnd(QMSPText& text, int32_t offset) const;
    int32_t TrimmedEnd(QMSPText& text, int32_t start, int32_t end) const;

    std::unique_ptr<QMRangeSpec> fPosition;
    QMSceneTrim fTrim;
};
