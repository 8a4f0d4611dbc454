#include "QPCommonDialogFactory.h"

#include <QApplication>
#include <QFontDialog>
#include <cmath>

#include "QMCodePage.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMMultiPageText.h"
#include "QMPrintScript.h"
#include "QMSPDocument.h"
#include "QMSPTextPrintPages.h"
#include "QMScenePages.h"
#include "QMSPText.h"
#include "QPOpenFileAsDlg.h"
#include "QPPrintDialog.h"

namespace {

struct StyleFlag {
    int32_t bit;
    bool (QFont::*get)() const;
    void (QFont::*set)(bool);
};

// The style bits a Qt font carries; the others are the program's own.
constexpr StyleFlag kStyleFlags[] = {
    {QMFontStyle::kBold, &QFont::bold, &QFont::setBold},
    {QMFontStyle::kItalic, &QFont::italic, &QFont::setItalic},
    {QMFontStyle::kUnderline, &QFont::underline, &QFont::setUnderline},
    {QMFontStyle::kStrikeout, &QFont::strikeOut, &QFont::setStrikeOut},
};

}  // namespace

QFont QPCommonDialogFactory::FontOf(const QMFontDesc& descriptor) {
    QFont font;
    if (descriptor.IsFontValid()) font.setFamily(QString::fromUtf8(QMCodePage::ToUTF8(descriptor.GetName())));
    if (descriptor.IsSizeValid() && descriptor.GetSize() > 0) font.setPointSize(descriptor.GetSize());
    for (const StyleFlag& flag : kStyleFlags)
        if (descriptor.GetValidStyles() & flag.bit) (font.*flag.set)((descriptor.GetStyle() & flag.bit) != 0);
    return font;
}

void QPCommonDialogFactory::TakeChosenFont(const QFont& font, QMFontDesc& descriptor) {
    const QByteArray family = font.family().toUtf8();
    descriptor.SetName(QMCodePage::FromUTF8(std::string_view(family.constData(), size_t(family.size()))));
    descriptor.SetSize(static_cast<int32_t>(std::lround(font.pointSizeF())));
    int32_t style = descriptor.GetStyle();
    int32_t valid = descriptor.GetValidStyles();
    for (const StyleFlag& flag : kStyleFlags) {
        style = (font.*flag.get)() ? (style | flag.bit) : (style & ~flag.bit);
        valid |= flag.bit;
    }
    descriptor.SetStyle(style);
    descriptor.SetValidStyles(valid);
}

std::unique_ptr<QFontDialog> QPCommonDialogFactory::CreateFontDialog(const QMFontDesc& descriptor, QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(FontOf(descriptor), parent);
    dialog->setWindowTitle(QStringLiteral("Font"));
    return dialog;
}

bool QPCommonDialogFactory::ChooseFont(QMFontDesc& descriptor) {
    const std::unique_ptr<QFontDialog> dialog = CreateFontDialog(descriptor, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted) return false;
    TakeChosenFont(dialog->selectedFont(), descriptor);
    return true;
}

std::unique_ptr<QMPrintDialog> QPCommonDialogFactory::CreatePrintDialog(QMDocument* document) {
    auto* script = dynamic_cast<QMSPDocument*>(document);
    if (!script) return std::make_unique<QPPrintDialog>();
    QPScriptPrintInfo info;
    for (const QMRevisionObject& set : script->GetSPText().GetTextData().GetRevisionMgr().GetRevisionSets())
        info.revisionLabels.push_back(set.GetName());
    // The lists are read against the script's pages as a printout lays
    // them out.
    info.pageListError = [script](const std::string& rangeText) {
        QMSPTextPrintPages pages(script->GetSPText(), script->GetTitlePage().get(), nullptr);
        pages.BeginPages();
        std::string error = QMPageRangeError(pages, rangeText);
        pages.EndPages();
        return error;
    };
    info.scenePages = [script](const std::string& sceneList) {
        return ConvertSceneRangeToPages(sceneList, script->GetScript());
    };
    if (auto* paged = dynamic_cast<QMMultiPageText*>(script->GetText())) info.paperName = paged->GetPageSize().name;
    return std::make_unique<QPPrintDialog>(QMPrintDialogKind::kScript, std::move(info));
}

QMOpenAsChoice QPCommonDialogFactory::AskOpenFileAs() { return QPOpenFileAsDlg().Run(); }
