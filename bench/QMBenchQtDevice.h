#pragma once

// The Qt device for a benchmark: an application object on the off-screen
// platform (made once, on first use) and the program's font aliases, so
// the screenplay faces are Courier Prime; the engine draws and measures
// through it while the scope lasts.

#include <QGuiApplication>

#include <cstdlib>

#include "QPGraphicsPlatform.h"
#include "TxGraphicsPlatform.h"

class QMBenchQtDevice {
public:
    QMBenchQtDevice() : fPrevious(&TxGetGraphicsPlatform()) {
        static int argc = 1;
        static char name[] = "quillmate_bench";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
            static QGuiApplication app(argc, argv);
            QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        }
        TxSetGraphicsPlatform(&fPlatform);
    }
    ~QMBenchQtDevice() { TxSetGraphicsPlatform(fPrevious); }
    QMBenchQtDevice(const QMBenchQtDevice&) = delete;
    QMBenchQtDevice& operator=(const QMBenchQtDevice&) = delete;

private:
    QPGraphicsPlatform fPlatform{72};
    TxGraphicsPlatform* fPrevious;
};
