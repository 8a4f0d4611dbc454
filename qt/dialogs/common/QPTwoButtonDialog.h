#pragma once

// The alert of exactly two buttons with texts of the caller's choosing,
// captioned with the product name, its icon at the top left:
//
//   +-------------------------------------------------+
//   | [icon]  the message, wrapped                    |
//   |                                                 |
//   |                          [ first ]  [ second ]  |
//   +-------------------------------------------------+
//
// The window is 306 by 57 dialog units of its font and the text area 261
// by 24 units at (37, 7); each button is as wide as its text plus 16
// pixels and 25 pixels high, the second 12 pixels in from the right and
// bottom edges, the first 8 pixels left of it. The buttons keep that order
// on every desktop. A message longer than the text area grows the window
// downwards so that all of it shows. The first button is the default and
// ends the dialog as OK; the second, Escape and closing the window end it
// as Cancel.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QLabel;
class QPushButton;

class QPTwoButtonDialog : public QDialog {
public:
    // An icon value that is not one of the four message-box icons shows
    // the information icon.
    QPTwoButtonDialog(const QString& text, int iconValue, const QString& firstButton, const QString& secondButton,
                      QWidget* parent = nullptr);

    // True when the first button ended the dialog.
    bool RunFirstButton();

    // The message the dialog shows.
    QString Message() const;
    int GetIconValue() const { return fIconValue; }
    // The icon drawn for the icon value.
    QStyle::StandardPixmap ShownIcon() const;
    QPushButton* FirstButton() const { return fFirst; }
    QPushButton* SecondButton() const { return fSecond; }
    // Both buttons, left to right.
    QList<QAbstractButton*> buttons() const;
    // Where the icon is drawn, in the dialog's coordinates.
    static constexpr int kIconInset = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();

    int fIconValue;
    QLabel* fText;
    QPushButton* fFirst;
    QPushButton* fSecond;
};
