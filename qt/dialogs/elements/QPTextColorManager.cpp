/*
 * Keeps a list of the living managers, which each one joins in its constructor and leaves in its
 * destructor, so that Of and Current can search it by text or by focus.
 */
#include "QPTextColorManager.h"

#include <algorithm>

QPTextColorManager::QPTextColorManager() { Managers().push_back(this); }

QPTextColorManager::~QPTextColorManager() {
    std::vector<QPTextColorManager*>& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

std::vector<QPTextColorManager*>& QPTextColorManager::Managers() {
    static std::vector<QPTextColorManager*> managers;
    return managers;
}

QPTextColorManager* QPTextColorManager::Of(const QMTxText& text) {
    for (QPTextColorManager* manager : Managers())
        if (manager->GetManagedText() == &text) return manager;
    return nullptr;
}

QPTextColorManager* QPTextColorManager::Current() {
    QPTextColorManager* first = nullptr;
    for (QPTextColorManager* manager : Managers()) {
        // Tested before the focus: a focused window that shows no text is passed over for one that
        // does.
        if (!manager->GetManagedText()) continue;
        if (manager->HasFocus()) return manager;
        if (!first) first = manager;
    }
    return first;
}
