#pragma once

// Scene numbering's view of a script text: its paragraphs with the type
// codes of their elements, and its paragraph runs with their per-scene
// texts. The script text data binds its scene-number manager to it.

#include "QMSceneNumberText.h"

class QMSPText;
class QMSPParagraphRun;

class QMSPSceneNumberText : public QMSceneNumberText {
public:
    explicit QMSPSceneNumberText(QMSPText& text) : fText(text) {}

    int32_t GetTextLength() override;
    int32_t GetSelectionStart() override;
    QMGenericRange<int> GetParagraphRange(int32_t offset) override;
    int32_t GetTypeCodeAt(int32_t offset) override;
    int32_t FindNextParagraphOfType(int32_t offset, int32_t typeCode) override;

    int32_t GetRunCount() override;
    QMGenericRange<int> GetRunRange(int32_t index) override;
    std::string GetRunText(int32_t index, int32_t kind) override;
    void SetRunText(int32_t index, int32_t kind, const std::string& text) override;
    int32_t IndexOfRunAt(int32_t offset, bool forward) override;
    int32_t FindRunIndex(int32_t offset) override;
    int32_t CreateRunAt(int32_t offset) override;

    const void* GetNotificationSender() const override { return &fText; }

private:
    QMSPParagraphRun& Run(int32_t index);
    int32_t IndexOf(const QMSPParagraphRun* run);

    QMSPText& fText;
};
