#pragma once

// Whether an uncapitalised word at a sentence start may go unreported at a
// position. A script's text takes the parenthetical one, since "(beat)"
// and the like are written in lower case; any other text the plain one.

#include <cstdint>
#include <memory>

class QMSPText;
class QMTextInterface;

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

// The policy of spell checks over the text: the parenthetical one for the
// text of a script, the plain one for any other (and for none).
std::shared_ptr<QMIgnoreUncapPolicy> QMIgnoreUncapPolicyFor(QMTextInterface* text);
