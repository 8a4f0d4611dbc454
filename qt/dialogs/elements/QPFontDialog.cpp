/*
 * Lets the user edit a copy of a character format and see a sample of it. The constructor builds
 * the controls, fills them from the caller's format and then calls ReadControls, which gathers the
 * state of every control and has QPMergeFontControls write it into fWorking. Later changes take
 * that same route, and the preview paints from fWorking. fCaller stays unchanged, so a control put
 * back to undecided can return to the caller's value. accept() sets fConfirmed before a last read,
 * which from then on leaves the face, style and size as last read.
 */
#include "QPFontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMCodePage.h"
#include "QMFontStyle.h"
#include "QPConvert.h"

namespace {

const QString kSampleText = QStringLiteral("This is some sample text");
// Order and wording both matter: ShowCallersFormat computes an index into this list, and
// ReadControls looks for "Bold" at the start and "Italic" at the end of the text.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The program's strings pass through QMCodePage on the way to and from Qt, so text outside ASCII
// must not be handed over as it is.
QString ToQString(const std::string& text) { return QString::fromUtf8(QMCodePage::ToUTF8(text)); }

std::string FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return QMCodePage::FromUTF8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QPEffectState StateOf(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked: return QPEffectState::kChecked;
        case Qt::PartiallyChecked: return QPEffectState::kIndeterminate;
        default: return QPEffectState::kCleared;
    }
}

// Widens 8-bit channels to 16 bits: 255 * 257 is 65535 and 128 * 257 is 32896, so black and full
// intensity map exactly. Alpha is dropped.
QMColor FromQColor(const QColor& color) { return QMColor(color.red() * 257, color.green() * 257, color.blue() * 257); }

void ShowSwatch(QPushButton* well, const QMColor& color) {
    well->setStyleSheet(QStringLiteral("background-color: %1").arg(QPToQColor(color).name()));
}

// Draws the sample in the working copy's font and colours.
class Preview : public QWidget {
public:
    // Keeps a reference to the dialog and reads it at each paint, so a call to update() is enough
    // to show a change. The dialog must outlive this widget, which holds because the widget
    // becomes its child.
    explicit Preview(const QPFontDialog& dialog) : fDialog(dialog) { setMinimumSize(242, 25); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QMFontDesc& format = fDialog.Result();
        QFont font(ToQString(format.GetName()));
        // Qt accepts only point sizes above 0, so a format without a usable size is drawn at 12.
        font.setPointSize(format.GetSize() > 0 ? format.GetSize() : 12);
        font.setBold(format.GetStyle() & QMFontStyle::kBold);
        font.setItalic(format.GetStyle() & QMFontStyle::kItalic);
        font.setUnderline(format.GetStyle() & QMFontStyle::kUnderline);
        font.setStrikeOut(format.GetStyle() & QMFontStyle::kStrikeout);
        painter.setFont(font);
        painter.setPen(QPToQColor(format.GetTextColor()));
        // Opaque mode makes drawText fill the area behind the text with the highlight colour; the
        // rest of the widget stays white.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QPToQColor(format.GetBackgroundColor()));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, fDialog.PreviewText());
    }

private:
    const QPFontDialog& fDialog;
};

}  // namespace

QPFontDialog::QPFontDialog(const QMFontDesc& caller, QWidget* parent)
    : QDialog(parent), fCaller(caller), fWorking(caller) {
    setWindowTitle(QStringLiteral("Font"));
    // Adornments cannot be edited here. They are cleared in the copy, and accept() marks them as
    // not valid.
    fWorking.SetAdornmentStyle(0);
    fTextColor = caller.GetTextColor();
    // A caller without a valid background starts from the window colour, so the swatch has
    // something to show.
    fHighlightColor = caller.IsBackgroundColorValid() ? caller.GetBackgroundColor() : QMColor::WindowColor();
    // The order is fixed: the controls must exist before they are filled, and filled before
    // ReadControls merges them into the working copy.
    BuildControls();
    ShowCallersFormat();
    ReadControls();
}

void QPFontDialog::BuildControls() {
    auto* form = new QFormLayout;
    fFace = new QComboBox(this);
    fFace->setEditable(true);
    fFace->addItems(QFontDatabase::families());
    fStyle = new QComboBox(this);
    for (const char* style : kStyles) fStyle->addItem(QString::fromLatin1(style));
    fSize = new QComboBox(this);
    fSize->setEditable(true);
    for (const int size : kSizes) fSize->addItem(QString::number(size));
    form->addRow(QStringLiteral("&Font:"), fFace);
    form->addRow(QStringLiteral("Font st&yle:"), fStyle);
    form->addRow(QStringLiteral("&Size:"), fSize);
    fTextWell = AddColourWell(QStringLiteral("textColour"));
    fHighlightWell = AddColourWell(QStringLiteral("highlightColour"));
    form->addRow(QStringLiteral("&Color:"), fTextWell);
    form->addRow(QStringLiteral("High&light:"), fHighlightWell);
    fStrikeout = AddEffect(QStringLiteral("Stri&keout"), QMFontStyle::kStrikeout);
    fUnderline = AddEffect(QStringLiteral("&Underline"), QMFontStyle::kUnderline);
    fAllUppercase = AddEffect(QStringLiteral("&All uppercase"), QMFontStyle::kAllCaps);
    for (QCheckBox* box : {fStrikeout, fUnderline, fAllUppercase}) form->addRow(box);
    fPreview = new Preview(*this);
    form->addRow(QStringLiteral("Preview"), fPreview);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QPFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QPFontDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Connected last because ReadControls reads every control and repaints the preview. Earlier,
    // the addItems calls above would have triggered it while some of those pointers were still
    // null.
    for (QComboBox* box : {fFace, fStyle, fSize}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ReadControls(); });
        // Typing in an editable box need not change its index, so the text has to be watched as
        // well.
        if (box->isEditable()) connect(box, &QComboBox::editTextChanged, this, [this] { ReadControls(); });
    }
}

QCheckBox* QPFontDialog::AddEffect(const QString& title, int32_t bit) {
    auto* box = new QCheckBox(title, this);
    // A bit the selection does not share starts grey, and can be set grey
    // again to leave it as it is.
    const bool decided = fCaller.GetValidStyles() & bit;
    // A decided box gets two states only, so the user cannot turn it grey.
    box->setTristate(!decided);
    box->setCheckState(!decided ? Qt::PartiallyChecked : (fCaller.GetStyle() & bit) ? Qt::Checked : Qt::Unchecked);
    // clicked does not fire for the setCheckState call above or for changes made by code.
    connect(box, &QCheckBox::clicked, this, [this] { ReadControls(); });
    return box;
}

QPushButton* QPFontDialog::AddColourWell(const QString& objectName) {
    auto* well = new QPushButton(this);
    well->setObjectName(objectName);
    well->setFixedSize(48, 20);
    // Which colour the button stands for is decided at the click. While this method runs,
    // fTextWell has not been assigned yet, so the test could not be made outside the handler.
    connect(well, &QPushButton::clicked, this, [this, well] {
        ChooseColour(well == fTextWell ? fTextColor : fHighlightColor);
        ShowSwatch(well, well == fTextWell ? fTextColor : fHighlightColor);
        ReadControls();
    });
    return well;
}

void QPFontDialog::ChooseColour(QMColor& colour) {
    const QColor chosen = QColorDialog::getColor(QPToQColor(colour), this);
    // Cancelling the colour dialog returns an invalid colour, and the old one stays.
    if (chosen.isValid()) colour = FromQColor(chosen);
}

void QPFontDialog::ShowCallersFormat() {
    ShowSwatch(fTextWell, fTextColor);
    ShowSwatch(fHighlightWell, fHighlightColor);
    // The three boxes change several times below. Blocking their signals avoids merging
    // half-filled controls; the constructor calls ReadControls once afterwards.
    const QSignalBlocker face(fFace), style(fStyle), size(fSize);
    // An attribute the selection does not share starts empty.
    fFace->setCurrentIndex(-1);
    // The text is set after the index, because moving the index to -1 clears the edit field.
    fFace->setEditText(fCaller.IsFontValid() ? ToQString(fCaller.GetName()) : QString());
    fSize->setCurrentIndex(-1);
    fSize->setEditText(fCaller.IsSizeValid() ? QString::number(fCaller.GetSize()) : QString());
    const int32_t boldItalic = QMFontStyle::kBold | QMFontStyle::kItalic;
    const bool decided = (fCaller.GetValidStyles() & boldItalic) == boldItalic;
    // The index is 2 for bold plus 1 for italic, so bold and italic give 3, "Bold Italic". If
    // either bit is undecided the box stays empty, which the merge takes as leaving both as they
    // are.
    fStyle->setCurrentIndex(!decided ? -1
                                     : (fCaller.GetStyle() & QMFontStyle::kBold ? 2 : 0) +
                                           (fCaller.GetStyle() & QMFontStyle::kItalic ? 1 : 0));
}

// Does what a click on the colour button does after the choice: the member holds the value, the
// button only displays it.
void QPFontDialog::SetTextColor(const QMColor& color) {
    fTextColor = color;
    ShowSwatch(fTextWell, color);
    ReadControls();
}

void QPFontDialog::SetHighlightColor(const QMColor& color) {
    fHighlightColor = color;
    ShowSwatch(fHighlightWell, color);
    ReadControls();
}

void QPFontDialog::ReadControls() {
    // After confirmation the style text from the last live read is used again.
    if (!fConfirmed) fStyleText = FromQString(fStyle->currentText());
    QPFontControls controls;
    controls.faceText = FromQString(fFace->currentText());
    controls.styleText = fStyleText;
    // "Bold Italic" sets both flags, "Italic" only the second and "Regular" neither. An empty text
    // sets neither too, but the merge tells it apart by styleText.
    controls.styleBold = fStyleText.starts_with("Bold");
    controls.styleItalic = fStyleText.ends_with("Italic");
    controls.sizeText = FromQString(fSize->currentText());
    controls.strikeout = StateOf(fStrikeout);
    controls.underline = StateOf(fUnderline);
    controls.allUppercase = StateOf(fAllUppercase);
    controls.textColor = fTextColor;
    controls.highlightColor = fHighlightColor;
    QPMergeFontControls(fCaller, controls, fConfirmed, fWorking);
    fPreview->update();
}

QString QPFontDialog::PreviewText() const {
    return fWorking.GetStyle() & QMFontStyle::kAllCaps ? kSampleText.toUpper() : kSampleText;
}

void QPFontDialog::accept() {
    // Set before the read, so that the final merge takes the face from the working copy and leaves
    // the size alone. Effects and colours are still read from the controls.
    fConfirmed = true;
    ReadControls();
    fWorking.SetAdornmentStyleValid(false);
    QDialog::accept();
}
