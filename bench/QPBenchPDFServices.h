#pragma once

// The window layer's services a benchmark needs to lay a script out and
// print it to PDF, without the program's whole start-up: the real Qt
// device with the shipped font aliases (the screenplay faces are Courier
// Prime), the Qt printer and PDF factories, the native file system and the
// text factory; released in reverse order at the end. Made once the Qt
// application object exists; a benchmark may give another PDF factory
// (to compare writers). Header only, for benchmark programs that
// link the platform library.

#include "QMExitHandlers.h"
#include "QMFileSystemFactory.h"
#include "QMPDFFactory.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "TxGraphicsPlatform.h"

class QPBenchPDFServices {
public:
    explicit QPBenchPDFServices(QMPDFFactory* pdf = nullptr) {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
        QMPDFFactory::SetInstance(pdf != nullptr ? pdf : new QPPDFFactory);
        QMFileSystemFactory::SetInstance(&fFiles);
        QMTxFactory::SetInstance(new QPTxFactory);
    }
    ~QPBenchPDFServices() {
        QMFileSystemFactory::SetInstance(nullptr);
        QMExitHandlers::RunAll();
        QMTxFactory::DestroyInstance();
        QMPDFFactory::DestroyInstance();
        QMTxPrinterFactory::DestroyInstance();
        TxSetGraphicsPlatform(nullptr);
    }
    QPBenchPDFServices(const QPBenchPDFServices&) = delete;
    QPBenchPDFServices& operator=(const QPBenchPDFServices&) = delete;

private:
    QPGraphicsPlatform fPlatform{72};
    QPFileSystemFactory fFiles;
};
