/*
 * Holds one paginator factory, built on first use so that it exists even if registered during
 * static initialisation, and calls it per text.
 */
#include "QMSPTextPaginator.h"

#include <utility>

namespace {

QMSPTextPaginatorFactory& Factory() {
    static QMSPTextPaginatorFactory factory;
    return factory;
}

}  // namespace

void QMSetSPTextPaginatorFactory(QMSPTextPaginatorFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<QMSPTextPaginator> QMMakeSPTextPaginator(QMSPText& text) {
    return Factory() ? Factory()(text) : nullptr;
}
