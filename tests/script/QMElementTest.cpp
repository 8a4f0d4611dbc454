#include "QMElement.h"

#include <gtest/gtest.h>

TEST(QMElementType, EachKindHoldsItsCode) {
    using E = QMElement;
    const std::pair<const E::QMElementType*, int32_t> kinds[] = {
        {&E::QMInvalidElement::Get(), 0}, {&E::QMGeneral::Get(), 2},       {&E::QMSceneHeading::Get(), 3},
        {&E::QMAction::Get(), 4},         {&E::QMCharacter::Get(), 5},     {&E::QMParenthetical::Get(), 6},
        {&E::QMDialogue::Get(), 7},       {&E::QMTransition::Get(), 8},    {&E::QMShot::Get(), 9},
        {&E::QMUserDefined::Get(), 1},    {&E::QMCastList::Get(), 12},     {&E::QMAct::Get(), 10},
    };
    for (const auto& [type, code] : kinds) {
        EXPECT_EQ(type->GetCode(), code);
        EXPECT_EQ(&E::QMElementType::ForCode(code), type);  // one object per kind
    }
    EXPECT_EQ(&E::QMElementType::ForCode(11), &E::QMInvalidElement::Get());
    EXPECT_EQ(&E::QMElementType::ForCode(-1), &E::QMInvalidElement::Get());
    EXPECT_EQ(&E::QMElementType::ForCode(13), &E::QMInvalidElement::Get());
}
