#include "QPLockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

namespace {

// The few X library entry points asked for, looked up in the library that
// the X connection already loaded (never loaded here).
using Atom = unsigned long;
using InternAtomFn = Atom (*)(Display*, const char*, int);
using GetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);

struct XKeyboardLights {
    InternAtomFn internAtom = nullptr;
    GetNamedIndicatorFn getNamedIndicator = nullptr;
    bool IsComplete() const { return internAtom && getNamedIndicator; }
};

const XKeyboardLights& Lights() {
    static const XKeyboardLights lights = [] {
        XKeyboardLights found;
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return found;
        found.internAtom = reinterpret_cast<InternAtomFn>(dlsym(library, "XInternAtom"));
        found.getNamedIndicator = reinterpret_cast<GetNamedIndicatorFn>(dlsym(library, "XkbGetNamedIndicator"));
        return found;
    }();
    return lights;
}

// Whether the indicator of that name is lit; nothing when the server has
// no such indicator.
std::optional<bool> IndicatorLit(Display* display, const char* name) {
    const Atom atom = Lights().internAtom(display, name, 1);
    if (atom == 0) return std::nullopt;
    int lit = 0;
    if (!Lights().getNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr)) return std::nullopt;
    return lit != 0;
}

}  // namespace

std::optional<QPLockKeys> QPQueryLockKeys() {
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = application ? application->display() : nullptr;
    if (!display || !Lights().IsComplete()) return std::nullopt;
    const std::optional<bool> caps = IndicatorLit(display, "Caps Lock");
    const std::optional<bool> num = IndicatorLit(display, "Num Lock");
    if (!caps && !num) return std::nullopt;
    return QPLockKeys{caps.value_or(false), num.value_or(false)};
}
