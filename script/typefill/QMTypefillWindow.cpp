/*
 * Holds the pop-up's rows, its selection and whether it is shown, and calls the platform hooks
 * only when the shown state changes. SetRows drops the selection, so navigation keys do nothing
 * until Select or SelectByName picks a row.
 */
#include "QMTypefillWindow.h"

#include <algorithm>
#include <cctype>

void QMTypefillWindow::SetRows(const std::vector<QMTypefillListItem>& rows) {
    fRows = rows;
    fSelected = -1;
}

void QMTypefillWindow::Select(int32_t index) {
    fSelected = index >= 0 && index < int32_t(fRows.size()) ? index : -1;
}

QMTypefillListItem QMTypefillWindow::GetSelectedRow() const {
    return fSelected >= 0 ? fRows[size_t(fSelected)] : QMTypefillListItem{};
}

void QMTypefillWindow::Show(const std::string& caption) {
    // While visible, a further Show keeps the old caption; only Hide then Show changes it.
    if (fVisible) return;
    fVisible = true;
    fCaption = caption;
    ShowWindow(caption);
}

void QMTypefillWindow::Hide() {
    if (!fVisible) return;
    fVisible = false;
    HideWindow();
}

bool QMTypefillWindow::HandleNavigationKey(const QMKeyEvent& event) {
    if (fRows.empty() || fSelected < 0) return false;
    const int32_t last = int32_t(fRows.size()) - 1;
    const int32_t page = std::max(1, RowsPerPage());
    int32_t to = fSelected;
    switch (event.GetKey().GetCode()) {
        case QMKeyCodes::kUpArrow: to = fSelected - 1; break;
        case QMKeyCodes::kDownArrow: to = fSelected + 1; break;
        case QMKeyCodes::kHome: to = 0; break;
        case QMKeyCodes::kEnd: to = last; break;
        case QMKeyCodes::kPageUp: to = fSelected - page; break;
        case QMKeyCodes::kPageDown: to = fSelected + page; break;
        default: return false;
    }
    // With 10 rows, row 7 selected and a page of 8, Page Down gives 15, clamped to 9; unclamped,
    // Select would clear the selection.
    Select(std::clamp(to, 0, last));
    return true;
}

int32_t QMTypefillWindow::FindLetter(char ch) const {
    // The cast matters because toupper is undefined for negative char values other than EOF.
    const int upper = std::toupper(static_cast<unsigned char>(ch));
    for (size_t i = 0; i < fRows.size(); ++i)
        if (fRows[i].letter && std::toupper(static_cast<unsigned char>(fRows[i].letter)) == upper) return int32_t(i);
    return -1;
}

void QMTypefillWindow::SelectByName(const std::string& name) {
    const auto found = std::find_if(fRows.begin(), fRows.end(), [&](const auto& row) { return row.name == name; });
    // With no rows, Select turns this 0 into -1.
    Select(found == fRows.end() ? 0 : int32_t(found - fRows.begin()));
}
