#pragma once

// The script face of a script's text window: the three ways the script
// text can be shown, read back from the text and switched on it.
//
//   0 page view     laid out on pages, the pages drawn with their edges
//   1 speed view    one long column, no page layout
//   2 normal view   laid out on pages, no page edges drawn
//
// Speed view is refused while the script has locked pages: locked pages
// need the page layout to stay where it is.

#include <cstdint>

class QMMultiPageText;
class QMSPText;

class QMScriptDisplay {
public:
    virtual ~QMScriptDisplay() = default;

    // The window's script text.
    virtual QMSPText& GetSPText() = 0;

    int32_t GetDisplayMode();
    bool CanUseDisplayMode(int32_t mode);
    // Modes other than 0 to 2 are left alone.
    void SetDisplayMode(int32_t mode);

    static int32_t DisplayModeOf(const QMMultiPageText& text);
    static void ShowInMode(QMMultiPageText& text, int32_t mode);

private:
    QMMultiPageText* Pages();
};
