#pragma once

// One group of a ribbon tab: its buttons in columns of up to three (a
// small picture and the label beside it), a list in a column of its own,
// and the group's name under them. Where the window is too narrow for
// every group of a tab, groups collapse, the rightmost first, each into one
// button with the group's picture and name; a click on it opens the whole
// group under it, its buttons working as they do in place.

#include <QFrame>

#include <functional>

class QGridLayout;
class QLabel;
class QToolButton;

// Set on a button whose picture only keeps the room of one.
inline constexpr const char* kBlankPictureProperty = "qmBlankPicture";

class QPRibbonGroup : public QFrame {
public:
    QPRibbonGroup(const QString& name, QWidget* parent);

    // The panel that holds the group's buttons (in place, or in the open
    // pop-up of a collapsed group).
    QWidget& Panel() const { return *fPanel; }
    // Puts the widget in the next place: under the one before while its
    // column has room, else at the top of the next column; `wholeColumn`
    // gives it a column of its own.
    void Place(QWidget* widget, bool wholeColumn = false);

    bool IsCollapsed() const { return fCollapsed; }
    void SetCollapsed(bool collapsed);
    // The width the group takes when shown whole, and collapsed.
    int WholeWidth() const;
    int CollapsedWidth() const;
    QToolButton& CollapsedButton() const { return *fButton; }
    // The group shown open under its collapsed button; null when closed.
    QWidget* OpenPopup() const;
    void ShowPopup();

    // Called before the collapsed group opens, to bring its buttons'
    // states up to date.
    void SetBeforeOpening(std::function<void(QWidget&)> before) { fBeforeOpening = std::move(before); }

private:
    void TakePanelBack();

    QWidget* fPanel = nullptr;
    QGridLayout* fGrid = nullptr;
    QLabel* fTitle = nullptr;
    QToolButton* fButton = nullptr;
    QFrame* fPopup = nullptr;
    bool fCollapsed = false;
    int fRow = 0;
    int fColumn = 0;
    std::function<void(QWidget&)> fBeforeOpening;
};
