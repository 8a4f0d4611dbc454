#pragma once

// The program's Qt application object. An error that escapes whatever
// handles an event (a key, a paint, a timer) is caught here, before it
// could unwind through Qt, and shown in the "Error!" box.

#include <QApplication>

class QPApplication : public QApplication {
public:
    QPApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
