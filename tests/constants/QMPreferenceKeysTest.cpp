/*
 * Checks that the key is a fixed prefix followed by the whole filter text, bars included.
 */
#include "QMPreferenceKeys.h"

#include <gtest/gtest.h>

TEST(QMPrefKeys, ImportPromptKeyAppendsTheFilterText) {
    EXPECT_EQ(QMPrefKeys::ShowImportToKey("Quillmate 5-7 Document (*.qmr)|*.qmr|"),
              "Show Import To Quillmate 5-7 Document (*.qmr)|*.qmr|");
}
