#pragma once

// The watermark of a document: the text printed across every page (the
// multi-page text's title). The Watermark command (identifier 34029) asks
// the watermark dialog factory for a dialog on the document and runs it;
// the dialog's OK hands the text to ApplyText.

#include <cstdint>
#include <string>

#include "QMCommandIDs.h"
#include "QMCommandImp.h"

class QMDocument;

class QMWatermarkDialog {
public:
    // The longest watermark the dialog takes.
    static constexpr int32_t kMaxLength = 57;

    explicit QMWatermarkDialog(QMDocument& document) : fDocument(&document) {}
    virtual ~QMWatermarkDialog() = default;

    // Shows the dialog; nothing in the model.
    virtual void Run() {}

    // The document's watermark as it is now; empty once applied.
    std::string GetWatermarkText() const;
    // Once: the text becomes the document's watermark, every page is drawn
    // again, the document is marked modified and let go.
    void ApplyText(const std::string& text);

private:
    QMDocument* fDocument;
};

class QMWatermarkCommand : public QMCommandImp {
public:
    static constexpr int32_t kCommandID = QMCommandIDs::kWatermark;

    explicit QMWatermarkCommand(QMDocument& document) : fDocument(document) {}
    bool IsEnabled() override;
    // True when a dialog ran.
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMDocument& fDocument;
};
