/*
 * Checks that a document kind is found by its exact name only, so another case, a trailing space
 * or an empty name gives Unknown.
 */
#include "QMDocumentTypes.h"

#include <gtest/gtest.h>

TEST(QMDocumentTypes, OnlyTheExactNamesAreKnown) {
    EXPECT_EQ(DocumentKindFromName("Script"), QMDocumentKind::Script);
    EXPECT_EQ(DocumentKindFromName("Text"), QMDocumentKind::Text);
    for (std::string_view other : {"script", "SCRIPT", "", "Script ", "text", "Template"})
        EXPECT_EQ(DocumentKindFromName(other), QMDocumentKind::Unknown) << other;
}
