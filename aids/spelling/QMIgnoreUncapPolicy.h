#pragma once

// Whether an uncapitalised word at a sentence start may go unreported at a
// position. Each text pane gives its spell checks one; a script's pane
// gives the parenthetical one, since "(beat)" and the like are written in
// lower case.

#include <cstdint>

class QMSPText;

class QMIgnoreUncapPolicy {
public:
    virtual ~QMIgnoreUncapPolicy() = default;
    virtual bool ShouldIgnore(int32_t /*position*/) { return false; }
};

class QMIgnoreUncapInParentheticals : public QMIgnoreUncapPolicy {
public:
    static constexpr int32_t kParenthetical = 6;
    explicit QMIgnoreUncapInParentheticals(QMSPText& text) : fText(text) {}
    bool ShouldIgnore(int32_t position) override;

private:
    QMSPText& fText;
};
