/*
 * Keeps two font specs that are built on first use and overwritten in place at start-up and again
 * at exit. References handed out therefore stay valid while the contents change.
 */
#include "QMDefaultFontSpecs.h"

#include <memory>

#include "QMApp.h"
#include "QMDefaultFonts.h"
#include "QMExitHandlers.h"

namespace {

QMFontSpec Make(const QMDefaultFontFields& fields, const QMColor& text, const QMColor& background) {
    // The default script font name is swapped for the one the application reports; other names are
    // used as given.
    const std::string name =
        fields.name == kDefaultScriptFontName ? ApplicationDefaultFontName() : std::string(fields.name);
    return QMFontSpec(name, fields.size, fields.style, text, background, fields.customStyle,
                      fields.adornmentStyle);
}

// A function-local static, so a caller during static initialisation still gets a constructed spec.
QMFontSpec& ScriptFont() {
    static QMFontSpec font = Make(kDefaultScriptFont, QMColor(), QMColor());
    return font;
}

QMFontSpec& GuiFont() {
    static QMFontSpec font = Make(kDefaultGuiFont, QMColor(), QMColor());
    return font;
}

}  // namespace

std::string ApplicationDefaultFontName() {
    const QMApp* app = QMApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string(kDefaultScriptFontName);
}

const QMFontSpec& DefaultScriptFontSpec() { return ScriptFont(); }
const QMFontSpec& DefaultGuiFontSpec() { return GuiFont(); }

void QMBuildDefaultFontSpecs() {
    const QMColor text = QMColor::WindowTextColor();
    const QMColor background = QMColor::WindowColor();
    ScriptFont() = Make(kDefaultScriptFont, text, background);
    GuiFont() = Make(kDefaultGuiFont, text, background);
    // Nothing is freed here: both specs return to default-constructed colours, and the font name
    // is looked up anew.
    QMExitHandlers::Add([] {
        ScriptFont() = Make(kDefaultScriptFont, QMColor(), QMColor());
        GuiFont() = Make(kDefaultGuiFont, QMColor(), QMColor());
    });
}
