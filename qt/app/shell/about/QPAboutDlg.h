#pragma once

// Help > About Quillmate: the program's picture, 521 x 431 pixels, with
// its version written onto it ("VERSION:" and "9.0.2 BUILD 163"). A click
// or Escape closes it.

#include <QDialog>

class QPAboutDlg : public QDialog {
public:
    explicit QPAboutDlg(QWidget* parent);

    static constexpr int kWidth = 521;
    static constexpr int kHeight = 431;

    // The picture as the box shows it.
    QImage Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
