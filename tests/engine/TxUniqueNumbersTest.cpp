/*
 * Checks that documents linked to parents draw their numbers from one counter, the outermost
 * owner's, and that a link closing a loop is refused. The tests chain three fresh documents, inner
 * to middle to outer, through a helper that turns a raised failure into an error code, 0 on
 * success.
 */
#include "TxUniqueNumbers.h"

#include <gtest/gtest.h>

#include "TxDocument.h"
#include "TxEngineFixture.h"
#include "TxFailure.h"

namespace {

class TxUniqueNumbersTest : public ::testing::Test {
protected:
    TxUniqueNumbersTest() {
        for (TxDocRef& doc : fDocs) doc = TxNewEmptyDocument(&fEngine.globals);
    }
    ~TxUniqueNumbersTest() override {
        for (TxDocRef doc : fDocs)
            if (doc != 0) TxDisposeDocument(doc);
    }
    int32_t SetParent(TxDocRef document, TxDocRef parent) {
        return TxCatchFailure(&fEngine.memory, [&] { TxSetParentDocument(document, parent); });
    }

    TxEngineFixture fEngine;
    TxDocRef fDocs[3] = {};
};

TEST_F(TxUniqueNumbersTest, NumbersComeFromTheOutermostOwner) {
    auto [outer, middle, inner] = fDocs;
    ASSERT_EQ(SetParent(middle, outer), 0);
    ASSERT_EQ(SetParent(inner, middle), 0);
    // One counter serves the whole chain, so the numbers run 1, 2, 3 whichever document asks.
    EXPECT_EQ(TxNextUniqueNumber(inner), 1);
    EXPECT_EQ(TxNextUniqueNumber(outer), 2);
    EXPECT_EQ(TxNextUniqueNumber(middle), 3);
    EXPECT_EQ(TxGetParentDocument(inner), middle);
}

TEST_F(TxUniqueNumbersTest, AChainThatWouldCloseOnItselfIsRefused) {
    auto [outer, middle, inner] = fDocs;
    ASSERT_EQ(SetParent(middle, outer), 0);
    ASSERT_EQ(SetParent(inner, middle), 0);
    // Outer already owns inner through middle, so this link would leave no outermost owner.
    EXPECT_EQ(SetParent(outer, inner), kTxErrBadArgument);
    EXPECT_EQ(SetParent(outer, outer), kTxErrBadArgument);
    EXPECT_EQ(TxGetParentDocument(outer), 0u);
    EXPECT_EQ(TxNextUniqueNumber(inner), 1) << "the chain still ends";
}

TEST_F(TxUniqueNumbersTest, ADisposedOwnerIsForgottenByTheDocumentsItOwned) {
    auto [outer, middle, inner] = fDocs;
    ASSERT_EQ(SetParent(middle, outer), 0);
    ASSERT_EQ(SetParent(inner, middle), 0);
    EXPECT_EQ(TxNextUniqueNumber(inner), 1);
    TxDisposeDocument(middle);
    // Zeroed so that the destructor doesn't dispose it a second time.
    fDocs[1] = 0;
    EXPECT_EQ(TxGetParentDocument(inner), 0u);
    EXPECT_EQ(TxNextUniqueNumber(inner), 1) << "its own counter now";
}

}  // namespace
