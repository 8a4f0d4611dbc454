#pragma once

// Prints a script's scenes as an outline: one row a scene, as many rows to
// a page as fit below the heading line. A row is the outline pane's
// QMOutlineRow: the scene's heading line, then (each when asked for) the
// first line of its action, its title and its summary, in the script's
// index-card font.

#include <cstdint>
#include <string>
#include <vector>

#include "QMFontSpec.h"
#include "QMScenePrinter.h"
#include "QMSplitViewState.h"

class QMOutlinePrinter : public QMScenePrinter {
public:
    // `rowHeight` serves until the first page measures a row.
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
    QMOutlineFields fFields;
};
