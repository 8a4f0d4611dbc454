#pragma once

// What scene numbering needs of a script text: its paragraphs with their
// element type codes, and its paragraph runs (in offset order) with their
// per-scene texts. The script text implements it; scene numbering never
// sees the script itself.

#include <cstdint>
#include <string>

#include "QMGenericRange.h"
#include "QMParDataObject.h"

class QMSceneNumberText {
public:
    virtual ~QMSceneNumberText() = default;

    virtual int32_t GetTextLength() = 0;
    virtual int32_t GetSelectionStart() = 0;
    virtual QMGenericRange<int> GetParagraphRange(int32_t offset) = 0;
    // The element type code of the paragraph holding the offset.
    virtual int32_t GetTypeCodeAt(int32_t offset) = 0;
    // The start of the first paragraph after the one holding the offset
    // whose element has the type code; -1 when there is none.
    virtual int32_t FindNextParagraphOfType(int32_t offset, int32_t typeCode) = 0;

    virtual int32_t GetRunCount() = 0;
    virtual QMGenericRange<int> GetRunRange(int32_t index) = 0;
    virtual std::string GetRunText(int32_t index, int32_t kind) = 0;
    virtual void SetRunText(int32_t index, int32_t kind, const std::string& text) = 0;
    // Forward: the first run that ends after the offset (the run count when
    // none). Backward: the last run that starts at or before it (-1 when
    // none).
    virtual int32_t IndexOfRunAt(int32_t offset, bool forward) = 0;
    // The run of the paragraph holding the offset; -1 when it has none.
    virtual int32_t FindRunIndex(int32_t offset) = 0;
    // A new run bound to the paragraph holding the offset; its index.
    virtual int32_t CreateRunAt(int32_t offset) = 0;

    // The sender of "Scene Numbers Changed": the text as views know it.
    virtual const void* GetNotificationSender() const = 0;
};
