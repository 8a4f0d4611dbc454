#pragma once

// Prints a script's scenes as an outline: one row a scene, as many rows to
// a page as fit below the heading. A row is the scene's heading line, then
// (each when asked for) the first line of its action, its title and its
// summary, in the script's index-card font.

#include "QMScenePrinter.h"

class QMScene;

// One printed row of the outline.
class QMOutlineRow {
public:
    static constexpr int32_t kTopInset = 3;
    static constexpr int32_t kBottomInset = 3;
    static constexpr int32_t kExtra = 6;

    QMOutlineRow(const QMScene& scene, QMGraphics& graphics, const QMFontSpec& font, int32_t left, int32_t top,
                 int32_t width, bool showTitle, bool showSummary, bool showAction);

    // The heading line: the scene item itself.
    int32_t GetBaseHeight() const { return fLine; }
    int32_t GetHeight() const;
    QMRect GetBounds() const { return QMRect(fLeft, fTop, fWidth, GetHeight()); }
    QMRect GetActionRect() const;
    QMRect GetTitleRect() const;
    QMRect GetSummaryRect() const;
    void Draw();

private:
    QMRect LineBelow(int32_t lines) const;

    const QMScene& fScene;
    QMGraphics& fGraphics;
    QMFontSpec fFont;
    int32_t fLeft, fTop, fWidth;
    bool fShowTitle, fShowSummary, fShowAction;
    int32_t fLine;
};

class QMOutlinePrinter : public QMScenePrinter {
public:
    QMOutlinePrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                     const std::vector<int32_t>& selected, bool showTitle, bool showSummary, bool showAction,
                     int32_t rowHeight);

    // The row height from a sample row of the first scene.
    void PreparePage(QMGraphics& graphics) override;
    int32_t GetItemsPerPage() const override;
    void DrawItem(QMGraphics& graphics, int32_t item, int32_t position) override;
    int32_t GetRowHeight() const { return fRowHeight; }

protected:
    std::string JobTitlePrefix() const override { return "Outline of"; }

private:
    QMFontSpec Font() const;

    int32_t fRowHeight;
    bool fShowTitle, fShowSummary, fShowAction;
};
