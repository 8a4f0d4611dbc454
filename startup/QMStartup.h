#pragma once

// The program's start-up: one explicit, ordered run, rather than the
// constructors of static objects, whose order across files is not fixed. It
// registers the names of the private clipboard formats and window messages
// (QMRegisteredNames), binds every factory and manager to the object its
// bindings give, and builds the program-wide objects. Everything is
// released in reverse order when the object goes (through the program's
// exit handlers), so `Instance()` of every held type is null before and
// after.
//
// Start-up never leaves a null service behind: a type without a binding, or
// whose object cannot be made, stops start-up with a QMException that names
// it, after releasing whatever was already set up.

#include <functional>
#include <typeindex>

#include "QMStartupBindings.h"

class QMStartup {
public:
    // Told of each registration: the held type's name and the type of the
    // object stored for it.
    using Observer = std::function<void(const char* heldName, std::type_index madeType)>;

    explicit QMStartup(const QMStartupBindings& bindings, Observer observer = {});
    ~QMStartup();

    QMStartup(const QMStartup&) = delete;
    QMStartup& operator=(const QMStartup&) = delete;

    // Releases everything now; the destructor then has nothing left to do.
    void Teardown();

private:
    bool fTornDown = false;
};
