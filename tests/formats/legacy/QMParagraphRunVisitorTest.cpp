#include "QMParagraphRunVisitor.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMNameObject.h"
#include "QMParagraphRun.h"

// A run as an older Macintosh version stored it: "Ren\x8E" is Rene with
// e-acute in Mac OS Roman, "\xD2" and "\xD3" are curly quotes.
TEST(QMParagraphRunVisitor, MapsTheLabelNumberAndBookmarkOfARun) {
    QMSPParagraphRun run;
    run.SetLabel("Ren\x8E");
    run.SetNumber("12\xD2");
    run.SetBookmark("\xD2Hi\xD3");
    run.SetSummary("Ren\x8E");
    run.SetTitle("Ren\x8E");

    QMParagraphRunVisitor visitor;
    visitor.Visit(&run);

    EXPECT_EQ(run.GetLabel(), "Ren\xE9");
    EXPECT_EQ(run.GetNumber(), "12\x93");
    EXPECT_EQ(run.GetBookmark(), "\x93Hi\x94");
    // The other texts are converted elsewhere.
    EXPECT_EQ(run.GetSummary(), "Ren\x8E");
    EXPECT_EQ(run.GetTitle(), "Ren\x8E");
}

TEST(QMParagraphRunVisitor, PassesOverNullAndRefusesOtherObjects) {
    QMParagraphRunVisitor visitor;
    visitor.Visit(nullptr);
    QMNameObject named("Ren\x8E");
    EXPECT_THROW(visitor.Visit(&named), QMException);
    EXPECT_EQ(named.GetName(), "Ren\x8E");
}
