#pragma once

// The window a script's title page is edited in: the title page on the
// script's paper in a rich text window of its own. Save saves the script;
// Save As, Save Copy and Backup are not offered (the title page has no
// file of its own); Save As PDF, Add to Tarnbeck, Page Layout and
// Watermark act on the script; Print, Header and Footer and Undo and Redo are the title page's
// own. Closing it never asks to save: its edits are the script's, which
// its own window asks about.

#include <QCloseEvent>

#include <cstdint>
#include <memory>

#include "QPRTView.h"
#include "QPTitlePageDocument.h"

class QPTitlePageView : public QPRTView {
public:
    explicit QPTitlePageView(std::unique_ptr<QPTitlePageDocument> document, QWidget* parent = nullptr);
    ~QPTitlePageView() override;

    QPTitlePageDocument& GetTitlePageDocument() const;

    bool OnCommand(int32_t commandID) override;
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override;

protected:
    void closeEvent(QCloseEvent* event) override { event->accept(); }
};
