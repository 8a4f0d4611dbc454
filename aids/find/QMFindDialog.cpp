/*
 * Keeps the window's maker in a function-local static, ready at first use whatever the
 * initialization order.
 */
#include "QMFindDialog.h"

#include <utility>

namespace {

std::function<QMFindDialog*()>& Maker() {
    static std::function<QMFindDialog*()> maker;
    return maker;
}

}  // namespace

QMFindDialog* QMFindDialog::Get() { return Maker() ? Maker()() : nullptr; }

void QMFindDialog::SetMaker(std::function<QMFindDialog*()> maker) { Maker() = std::move(maker); }
