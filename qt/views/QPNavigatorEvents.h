#pragma once

// The navigator moves the keyboard focus among its windows by its own
// rule. Each window that can hold the focus there sends navigator events
// through a subject; the navigator palette observes them. The Tab-key
// hook (HandleNavigatorTabKey) is the first thing such a window does with
// a key: a Tab the observers take goes no further.
//
// A subject tells every observer, in the order they were attached, also
// after one has set the handled flag. An observer detached while the
// subject notifies is skipped for the rest of that notification; a
// subject destroyed by an observer ends its notification at once.

#include <algorithm>
#include <list>

class QEvent;
class QWidget;

template <class Event>
class observer;

template <class Event>
class subject {
public:
    subject() = default;
    subject(const subject&) = delete;
    subject& operator=(const subject&) = delete;
    virtual ~subject() {
        if (fDestroyed) *fDestroyed = true;
        for (observer<Event>* o : fObservers)
            if (o) o->Forget(this);
    }

    void Attach(observer<Event>* o) {
        if (!o) return;
        fObservers.push_back(o);
        o->fSubjects.push_back(this);
    }
    void Detach(observer<Event>* o) {
        if (!o) return;
        o->Forget(this);
        Remove(o);
    }
    void Notify(Event event) {
        bool destroyed = false;
        bool* const outer = fDestroyed;
        fDestroyed = &destroyed;
        ++fNotifying;
        // Entries attached during the notification are not told this time.
        const size_t count = fObservers.size();
        auto it = fObservers.begin();
        for (size_t i = 0; i < count && it != fObservers.end(); ++i, ++it) {
            if (!*it) continue;
            (*it)->Notify(event);
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
        }
        --fNotifying;
        fDestroyed = outer;
        if (fNotifying == 0) fObservers.remove(nullptr);
    }
    size_t ObserverCount() const {
        return static_cast<size_t>(std::count_if(fObservers.begin(), fObservers.end(), [](auto* o) { return o; }));
    }

private:
    friend class observer<Event>;
    // While notifying, the entry is emptied and removed at the end.
    void Remove(observer<Event>* o) {
        auto found = std::find(fObservers.begin(), fObservers.end(), o);
        if (found == fObservers.end()) return;
        if (fNotifying > 0)
            *found = nullptr;
        else
            fObservers.erase(found);
    }

    std::list<observer<Event>*> fObservers;
    int fNotifying = 0;
    bool* fDestroyed = nullptr;
};

template <class Event>
class observer {
public:
    observer() = default;
    observer(const observer&) = delete;
    observer& operator=(const observer&) = delete;
    virtual ~observer() {
        while (!fSubjects.empty()) {
            subject<Event>* s = fSubjects.front();
            fSubjects.pop_front();
            s->Remove(this);
        }
    }
    virtual void Notify(Event event) = 0;

private:
    friend class subject<Event>;
    void Forget(subject<Event>* s) {
        auto found = std::find(fSubjects.begin(), fSubjects.end(), s);
        if (found != fSubjects.end()) fSubjects.erase(found);
    }

    std::list<subject<Event>*> fSubjects;
};

struct QPNavigatorEvent {
    enum Kind { kTab = 0, kShiftTab = 1, kScenesTab = 2, kScriptNotesTab = 3, kCharactersTab = 4 };
    int kind = kTab;
    subject<QPNavigatorEvent&>* source = nullptr;
    QWidget* focus = nullptr;  // Tab kinds: the window that had the focus
    bool handled = false;      // an observer moved the focus
};

using QPNavigatorSubject = subject<QPNavigatorEvent&>;
using QPNavigatorObserver = observer<QPNavigatorEvent&>;

// Records whether Shift is down (one flag for the whole program), and on a
// Tab key press tells the window's subject; true when an observer took
// the Tab. Any other event: false.
bool HandleNavigatorTabKey(QPNavigatorSubject& source, QWidget* window, QEvent* event);
