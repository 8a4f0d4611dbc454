/*
 * Hands the dialog factory a copy to edit and discards it unless ChooseFont reports success.
 */
#include "QMChooseFontDesc.h"

#include "QMCommonDialogFactory.h"

QMFontChoice ChooseFontDesc(const QMFontDesc& descriptor) {
    QMCommonDialogFactory* factory = QMCommonDialogFactory::Instance();
    QMFontDesc edited(descriptor);
    if (!factory || !factory->ChooseFont(edited)) return QMFontChoice{};
    return QMFontChoice{true, edited};
}
