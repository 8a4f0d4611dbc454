/*
 * Builds and runs a modal two-button alert whose layout is worked out by hand. The constructor
 * creates the label and the buttons as children of the dialog, then LayOut sizes and places them
 * once from the dialog units of the font, so a later change of text or font is not laid out again.
 * paintEvent draws the icon straight onto the dialog, beside the label, and RunFirstButton runs
 * the dialog and turns its result into a bool.
 */
#include "QPTwoButtonDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

#include "QMAppTexts.h"
#include "QMDialogType.h"
#include "QPConvert.h"

namespace {

constexpr int kWidthUnits = 306;
constexpr int kHeightUnits = 57;
constexpr int kTextLeftUnits = 37;
constexpr int kTextTopUnits = 7;
constexpr int kTextWidthUnits = 261;
constexpr int kTextHeightUnits = 24;
constexpr int kButtonPadding = 16;
constexpr int kButtonHeight = 25;
constexpr int kEdgeGap = 12;
constexpr int kButtonGap = 8;
constexpr int kIconSize = 32;

QStyle::StandardPixmap IconOf(int iconValue) {
    switch (iconValue) {
        case kQMQuestionIconValue: return QStyle::SP_MessageBoxQuestion;
        case kQMWarningIconValue: return QStyle::SP_MessageBoxWarning;
        case kQMStopIconValue: return QStyle::SP_MessageBoxCritical;
        default: return QStyle::SP_MessageBoxInformation;
    }
}

// Dialog units of a font, as a dialog template counts them: a quarter of
// the average width of the letters across, an eighth of the line height
// down.
struct DialogUnits {
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The width of the 52 letters over 26 is twice their average; adding 1 before halving
        // rounds to the nearest pixel. A width of 312 gives 12, then 13 / 2 = 6.
        across = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
        down = metrics.height();
    }
    // Multiplying before dividing keeps the fraction: with `across` at 6, 306 units are 1836 / 4 =
    // 459 pixels, while 6 / 4 taken first would give only 306.
    int X(int units) const { return units * across / 4; }
    int Y(int units) const { return units * down / 8; }
    int across = 6;
    int down = 13;
};

// A button's text as shown, without the marks of its access key.
QString Shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

}  // namespace

QPTwoButtonDialog::QPTwoButtonDialog(const QString& text, int iconValue, const QString& firstButton,
                                     const QString& secondButton, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), fIconValue(iconValue) {
    setWindowTitle(QPToQString(QMAppTexts::kProductName));
    fText = new QLabel(text, this);
    fText->setObjectName(QStringLiteral("text"));
    fText->setWordWrap(true);
    fText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows markup characters in the message literally instead of letting the label
    // detect rich text.
    fText->setTextFormat(Qt::PlainText);
    fFirst = new QPushButton(firstButton, this);
    fSecond = new QPushButton(secondButton, this);
    fFirst->setDefault(true);
    connect(fFirst, &QPushButton::clicked, this, &QDialog::accept);
    connect(fSecond, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it measures the texts of the label and both buttons.
    LayOut();
}

void QPTwoButtonDialog::LayOut() {
    const DialogUnits units(font());
    const QRect area(units.X(kTextLeftUnits), units.Y(kTextTopUnits), units.X(kTextWidthUnits),
                     units.Y(kTextHeightUnits));
    // The whole message shows: a longer one makes the text area, and the
    // window with it, taller.
    const int textHeight = std::max(area.height(), fText->heightForWidth(area.width()));
    fText->setGeometry(area.x(), area.y(), area.width(), textHeight);
    const int width = units.X(kWidthUnits);
    // Only the excess over the nominal text area is added: with 39 pixels nominal and 60 needed,
    // the window grows by 21.
    const int height = units.Y(kHeightUnits) + (textHeight - area.height());
    setFixedSize(width, height);

    const QFontMetrics metrics(font());
    // Shown drops the access-key marks, so "&Save" is measured as "Save" and "A && B" as "A & B".
    const int secondWidth = metrics.horizontalAdvance(Shown(fSecond->text())) + kButtonPadding;
    const int firstWidth = metrics.horizontalAdvance(Shown(fFirst->text())) + kButtonPadding;
    const int bottom = height - kEdgeGap;
    // Placed from the right edge inwards, so a wider second button pushes the first one left.
    const int secondLeft = width - kEdgeGap - secondWidth;
    fSecond->setGeometry(secondLeft, bottom - kButtonHeight, secondWidth, kButtonHeight);
    fFirst->setGeometry(secondLeft - kButtonGap - firstWidth, bottom - kButtonHeight, firstWidth, kButtonHeight);
}

// Blocks until the dialog ends; every result other than Accepted counts as false.
bool QPTwoButtonDialog::RunFirstButton() { return exec() == QDialog::Accepted; }

QStyle::StandardPixmap QPTwoButtonDialog::ShownIcon() const { return IconOf(fIconValue); }

QString QPTwoButtonDialog::Message() const { return fText->text(); }

QList<QAbstractButton*> QPTwoButtonDialog::buttons() const { return {fFirst, fSecond}; }

void QPTwoButtonDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QIcon icon = style()->standardIcon(ShownIcon(), nullptr, this);
    icon.paint(&painter, QRect(kIconInset, kIconInset, kIconSize, kIconSize));
}
