/*
 * Picks what a drawer paints on and lets the drawer's copies share it. A registered factory is
 * asked first; if there is none, or it returns null, a wrapper that hands back the target itself
 * takes its place.
 */
#include "QMOffscreenDrawer.h"

#include "QMGraphics.h"
#include "QMOffscreenGraphicsFactory.h"

namespace {

// Drawing straight onto the target.
class DirectGraphics : public QMOffscreenGraphicsImp {
public:
    explicit DirectGraphics(QMGraphics& target) : fTarget(target) {}
    QMGraphics& GetGraphics() override { return fTarget; }

private:
    QMGraphics& fTarget;
};

std::shared_ptr<QMOffscreenGraphicsImp> MakeOffscreen(QMGraphics& target) {
    if (QMOffscreenGraphicsFactory* factory = QMOffscreenGraphicsFactory::Instance())
        if (std::unique_ptr<QMOffscreenGraphicsImp> made = factory->CreateOffscreenGraphics(target)) return made;
    return std::make_shared<DirectGraphics>(target);
}

}  // namespace

std::unique_ptr<QMOffscreenGraphicsImp> QMNullOffscreenGraphicsFactory::CreateOffscreenGraphics(QMGraphics& target) {
    return std::make_unique<DirectGraphics>(target);
}

QMOffscreenDrawer::QMOffscreenDrawer(QMGraphics& target) : fImp(MakeOffscreen(target)) {}

// The object passed in must not be null, since GetGraphics dereferences it without a test.
QMOffscreenDrawer::QMOffscreenDrawer(std::shared_ptr<QMOffscreenGraphicsImp> imp) : fImp(std::move(imp)) {}

QMGraphics& QMOffscreenDrawer::GetGraphics() const { return fImp->GetGraphics(); }
