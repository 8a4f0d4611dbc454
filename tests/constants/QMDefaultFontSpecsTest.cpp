/*
 * Builds the default script and interface fonts and checks their names, sizes and colours. The
 * system colours are refreshed before the build because the specs take theirs from that cache.
 */
#include "QMDefaultFontSpecs.h"

#include <gtest/gtest.h>

#include "QMExitHandlers.h"

TEST(QMDefaultFontSpecs, BuiltFromTheFieldsAndTheCachedColours) {
    QMColor::RefreshSystemColors();
    QMBuildDefaultFontSpecs();
    const QMFontSpec& script = DefaultScriptFontSpec();
    EXPECT_EQ(script.GetName(), "Courier Quillmate");
    EXPECT_EQ(script.GetSize(), 12);
    EXPECT_EQ(script.GetTextColor(), QMColor::WindowTextColor());
    EXPECT_EQ(script.GetBackgroundColor(), QMColor::WindowColor());
    const QMFontSpec& gui = DefaultGuiFontSpec();
    EXPECT_EQ(gui.GetName(), "DefaultGuiFont");
    EXPECT_EQ(gui.GetSize(), -1);
    EXPECT_EQ(gui.GetBackgroundColor(), QMColor::WindowColor());
    // Comes last, after the final use of the two references.
    QMExitHandlers::RunAll();
}
