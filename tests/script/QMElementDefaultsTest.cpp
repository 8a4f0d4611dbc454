#include "QMElementDefaults.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMExitHandlers.h"

TEST(QMElementDefaults, DefaultElementTakesTheCachedColours) {
    EXPECT_THROW(QMDefaultElement(), QMException);
    QMColor::SetSystemColorReader([](QMSystemColorKind kind) -> QMColorRef {
        return kind == QMSystemColorKind::kWindowText ? 0x0000FF : 0xFFFF00;  // red text on cyan
    });
    QMColor::RefreshSystemColors();
    QMBuildDefaultElement();

    const QMElement& element = QMDefaultElement();
    EXPECT_EQ(element.GetName(), "");
    EXPECT_EQ(element.GetFontSpec().GetName(), "Courier Quillmate");
    EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(element.GetFontSpec().GetTextColor(), QMColor(65535, 0, 0));
    EXPECT_EQ(element.GetFontSpec().GetBackgroundColor(), QMColor(0, 65535, 65535));
    EXPECT_EQ(element.GetTypeCode(), 1);

    QMExitHandlers::RunAll();
    EXPECT_THROW(QMDefaultElement(), QMException);
    QMColor::SetSystemColorReader(nullptr);
    QMColor::RefreshSystemColors();
}
