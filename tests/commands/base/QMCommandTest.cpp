/*
 * Checks what a QMCommand handle answers for an empty, a base, a disabled and a counting command.
 * Execute and UpdateCommandUI return whether the command was handled, so false passes it on. The
 * fakes record calls in plain fields, which the tests read through a pointer kept beside the
 * handle.
 */
#include "QMCommand.h"

#include <gtest/gtest.h>

#include "QMCommandUIObject.h"
#include "QMDisabledCommand.h"

namespace {

class FakeItem : public QMCommandUIObjectImp {
public:
    void SetText(const std::string& text) override { fText = text; }
    std::string GetText() const override { return fText; }
    void Enable(bool enabled) override {
        fEnabled = enabled;
        // Counted because fEnabled starts true, so a call to Enable(true) would otherwise leave no
        // trace.
        ++fEnableCalls;
    }
    std::string fText;
    bool fEnabled = true;
    int fEnableCalls = 0;
};

class CountedCommand : public QMCommandImp {
public:
    explicit CountedCommand(int& deletions) : fDeletions(deletions) {}
    ~CountedCommand() override { ++fDeletions; }
    bool Execute() override {
        ++fExecutions;
        return true;
    }
    int fExecutions = 0;

private:
    // Refers to the test's own counter, which can still be read after the command is deleted.
    int& fDeletions;
};

}  // namespace

TEST(QMCommand, EmptyHandleAnswersFalseAndCallsNothing) {
    auto imp = std::make_shared<FakeItem>();
    QMCommandUIObject item(imp);
    for (const QMCommand& empty : {QMCommand(), QMCommand(nullptr)}) {
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_FALSE(empty.IsEnabled());
        EXPECT_FALSE(empty.Execute());
        EXPECT_FALSE(empty.UpdateCommandUI(item));
    }
    EXPECT_EQ(imp->fEnableCalls, 0);
}

TEST(QMCommand, BaseCommandLeavesTheCommandToTheNextHandler) {
    QMCommand command(new QMCommandImp);
    auto imp = std::make_shared<FakeItem>();
    QMCommandUIObject item(imp);
    EXPECT_TRUE(command.IsEnabled());
    EXPECT_FALSE(command.Execute());
    EXPECT_FALSE(command.UpdateCommandUI(item));
    EXPECT_EQ(imp->fEnableCalls, 0);
}

TEST(QMCommand, DisabledCommandSwallowsAndDisables) {
    QMCommand command(new QMDisabledCommand);
    auto imp = std::make_shared<FakeItem>();
    imp->SetText("Revert");
    QMCommandUIObject item(imp);
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(imp->fEnableCalls, 0);  // executing changes nothing
    EXPECT_TRUE(command.UpdateCommandUI(item));
    EXPECT_FALSE(imp->fEnabled);
    EXPECT_EQ(imp->fText, "Revert");
    // The handle still reports enabled although the item was just greyed: the disabling happens
    // only in UpdateCommandUI.
    EXPECT_TRUE(command.IsEnabled());
}

TEST(QMCommand, CopiesShareOneCommandDeletedOnce) {
    int deletions = 0;
    // The handles own the command; raw is only for reading the count while one of them lives.
    auto* raw = new CountedCommand(deletions);
    {
        QMCommand first(raw);
        {
            QMCommand second = first;
            EXPECT_TRUE(second.Execute());
            EXPECT_TRUE(first.Execute());
            EXPECT_EQ(raw->fExecutions, 2);
        }
        // The inner copy is gone, but first still holds the command.
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}
