#include "QMDefaultFontSpecs.h"

#include <memory>

#include "QMDefaultFonts.h"
#include "QMExitHandlers.h"

namespace {

QMFontSpec Make(const QMDefaultFontFields& fields, const QMColor& text, const QMColor& background) {
    return QMFontSpec(std::string(fields.name), fields.size, fields.style, text, background, fields.customStyle,
                      fields.adornmentStyle);
}

QMFontSpec& ScriptFont() {
    static QMFontSpec font = Make(kDefaultScriptFont, QMColor(), QMColor());
    return font;
}

QMFontSpec& GuiFont() {
    static QMFontSpec font = Make(kDefaultGuiFont, QMColor(), QMColor());
    return font;
}

}  // namespace

const QMFontSpec& DefaultScriptFontSpec() { return ScriptFont(); }
const QMFontSpec& DefaultGuiFontSpec() { return GuiFont(); }

void QMBuildDefaultFontSpecs() {
    const QMColor text = QMColor::WindowTextColor();
    const QMColor background = QMColor::WindowColor();
    ScriptFont() = Make(kDefaultScriptFont, text, background);
    GuiFont() = Make(kDefaultGuiFont, text, background);
    QMExitHandlers::Add([] {
        ScriptFont() = Make(kDefaultScriptFont, QMColor(), QMColor());
        GuiFont() = Make(kDefaultGuiFont, QMColor(), QMColor());
    });
}
