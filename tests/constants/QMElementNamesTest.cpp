#include "QMElementNames.h"

#include <gtest/gtest.h>

TEST(QMElementNames, CodeToName) {
    const std::pair<int32_t, std::string_view> cases[] = {
        {2, "General"},    {3, "Scene Heading"}, {4, "Action"},    {5, "Character"},
        {6, "Parenthetical"}, {7, "Dialogue"},   {8, "Transition"}, {9, "Shot"},
        {10, "Act"},       {12, "Cast List"},
        // Codes without a name.
        {0, ""}, {1, ""}, {11, ""}, {13, ""}, {-1, ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(ElementNameFromCode(code), name) << code;
}

TEST(QMElementNames, NameToCodeIsExact) {
    for (int32_t code : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        EXPECT_EQ(static_cast<int32_t>(ElementCodeFromName(ElementNameFromCode(code))), code);
    // "Scene" is a name of a default element but has no code of its own.
    EXPECT_EQ(ElementCodeFromName("Scene"), QMElementCode::UserDefined);
    EXPECT_EQ(ElementCodeFromName("scene heading"), QMElementCode::UserDefined);
    EXPECT_EQ(ElementCodeFromName("Scene Heading "), QMElementCode::UserDefined);
    EXPECT_EQ(ElementCodeFromName(""), QMElementCode::UserDefined);
    EXPECT_EQ(ElementCodeFromName("Montage"), QMElementCode::UserDefined);
}

TEST(QMElementNames, CoreElementNameTestIgnoresCaseOnly) {
    EXPECT_TRUE(IsCoreElementName("Scene Heading"));
    EXPECT_TRUE(IsCoreElementName("scene heading"));
    EXPECT_TRUE(IsCoreElementName("TRANSITION"));
    EXPECT_FALSE(IsCoreElementName("Scene Heading "));
    EXPECT_FALSE(IsCoreElementName("Scene"));
    // Named elements that are not among the seven core ones.
    EXPECT_FALSE(IsCoreElementName("Shot"));
    EXPECT_FALSE(IsCoreElementName("Act"));
    EXPECT_FALSE(IsCoreElementName("Cast List"));
    // Only ASCII letters fold: a Latin-1 capital is not a small letter's twin.
    EXPECT_FALSE(IsCoreElementName("Gen\xC9ral"));
}
