#pragma once

// What exporting a script to PDF through the Qt device needs: the
// program's fonts, the Qt graphics, printer, PDF, file and text factories,
// a running engine, caught alerts and a folder of its own.

#include <gtest/gtest.h>

#include <optional>

#include "QMExitHandlers.h"
#include "QMFileSystemFactory.h"
#include "QMPDFFactory.h"
#include "QMRecordingPrintContext.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "TxGraphicsPlatform.h"

class QPScriptExportFixture : public testing::Test {
protected:
    QPScriptExportFixture() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
        QMPDFFactory::SetInstance(new QPPDFFactory);
        QMFileSystemFactory::SetInstance(&fFiles);
        QMTxFactory::SetInstance(new QPTxFactory);
        fEngine.emplace();
    }
    ~QPScriptExportFixture() override {
        // The file system is the fixture's own: the exit handlers leave it.
        QMFileSystemFactory::SetInstance(nullptr);
        QMExitHandlers::RunAll();
        fEngine.reset();
        QMTxFactory::DestroyInstance();
        QMPDFFactory::DestroyInstance();
        QMTxPrinterFactory::DestroyInstance();
        TxSetGraphicsPlatform(nullptr);
    }

    QPGraphicsPlatform fPlatform{72};
    QPFileSystemFactory fFiles;
    std::optional<QMTxEngineScope> fEngine;
    QMAlertCatcherScope fAlerts;
    qmtest::TempDir fFolder;
};
