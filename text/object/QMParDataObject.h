#pragma once

// The per-paragraph strings of a script (scene number, bookmark, label,
// summary) as the Go To and bookmark dialogs list them: one record per
// paragraph that carries a string of the asked kind, named by the string
// and placed at the paragraph's start. Offsets hold only until the text is
// next edited.

#include <cstdint>
#include <string>

#include "QMNameObject.h"

// Which string of a paragraph a record lists.
namespace QMParDataKind {
inline constexpr int32_t kSceneNumber = 0;
inline constexpr int32_t kLabel = 1;
inline constexpr int32_t kBookmark = 2;
inline constexpr int32_t kSummary = 3;
}  // namespace QMParDataKind

// A paragraph's string of one kind, as the scene-number manager finds it:
// offset -1 when no paragraph carries one.
class QMParDataInfo {
public:
    virtual ~QMParDataInfo() = default;

    int32_t offset = -1;
    std::string text;
};

// Streams as a name object: the offset is not stored.
class QMParDataObject : public QMNameObject {
public:
    QMParDataObject() = default;
    QMParDataObject(std::string name, int32_t offset) : QMNameObject(std::move(name)), fOffset(offset) {}

    int32_t GetOffset() const { return fOffset; }
    void SetOffset(int32_t offset) { fOffset = offset; }

private:
    int32_t fOffset = -1;
};
