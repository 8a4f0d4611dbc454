#include "QMDocClosePreventer.h"

#include <map>

namespace {

// Documents held, with how many preventers hold each: two operations may
// hold one document, and the first to end must not free it for the other.
std::map<const QMDocument*, int>& Held() {
    static std::map<const QMDocument*, int> held;
    return held;
}

}  // namespace

QMDocClosePreventer::QMDocClosePreventer(QMDocument* document) : fDocument(document) { ++Held()[fDocument]; }

QMDocClosePreventer::~QMDocClosePreventer() {
    auto& held = Held();
    const auto found = held.find(fDocument);
    if (found != held.end() && --found->second <= 0) held.erase(found);
}

bool QMDocClosePreventer::IsHeld(const QMDocument* document) { return Held().count(document) != 0; }
