/*
 * Holds the default element from the start-up call that builds it until the exit handler frees it;
 * asking for it outside that span throws.
 */
#include "QMElementDefaults.h"

#include <memory>

#include "QMException.h"
#include "QMExitHandlers.h"

namespace {

std::unique_ptr<const QMElement> gDefaultElement;

}  // namespace

const QMElement& QMDefaultElement() {
    if (!gDefaultElement) throw QMException("The default element is used outside the program's run", 0);
    return *gDefaultElement;
}

void QMBuildDefaultElement() {
    gDefaultElement = std::make_unique<const QMElement>();
    QMExitHandlers::Add([] { gDefaultElement.reset(); });
}
