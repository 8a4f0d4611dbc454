/*
 * Sets both colours of a text from the system's, and only when the template flag and the
 * preference both hold.
 */
#include "QMTemplateSystemColors.h"

#include "QMAppPrefs.h"
#include "QMColor.h"
#include "QMTxText.h"

void ApplyTemplateSystemColors(QMTxText& text, bool openedAsTemplate) {
    if (!openedAsTemplate || !QMAppPrefs::Instance().GetSystemWindowColors()) return;
    text.SetTextColor(QMColor::WindowTextColor());
    text.SetBackgroundColor(QMColor::WindowColor());
}
