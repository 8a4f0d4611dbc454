#include "QMFourFileReader.h"

#include <string>

#include "QLRecords.h"
#include "QMDocumentBytes.h"
#include "QMException.h"
#include "QMFourFileConversion.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMSPDocument.h"
#include "QMTextUpdateHold.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxEmbed.h"
#include "TxProcTable.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxTextForm.h"

namespace {

namespace Keys = QMFourFileKeys;

constexpr int32_t kRecordKeys[] = {
    Keys::kParagraphData, Keys::kElements,      Keys::kCharacterNames, Keys::kMacros,        Keys::kNoteMarkers,
    Keys::kRevisionSets,  Keys::kTitlePage,     Keys::kPageLayout,     Keys::kMoreContinued, Keys::kDocumentPrefs,
    Keys::kLockedPages,   Keys::kHeader,        Keys::kColors,         Keys::kUnused,        Keys::kLocationNames,
    Keys::kTransitionNames, Keys::kDeletionRuns, Keys::kDualDialogue,
};

// The file being read. Reading happens on the main thread, one file at a
// time; the engine hands its record handler nothing but the engine
// document, so the handler finds the rest here.
struct Reading {
    QMFourFileConversion conversion;
    TxDocRef engineDocument = 0;
    TxMemoryGlobals* memory = nullptr;
    std::string problem;
};
Reading* gReading = nullptr;

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The bytes as a new engine store block.
TxBlockRef StoreOf(TxMemoryGlobals* memory, const std::string& bytes) {
    return TxNewBlockFromData(memory, bytes.data(), 1, static_cast<int32_t>(bytes.size()));
}

template <class Record>
void ReadList(TxBlockRef data, QLPackObjectArray& list) {
    list.Unpack(gReading->memory, data, Record());
}

void Convert(int32_t key, TxBlockRef data) {
    QMFourFileConversion& to = gReading->conversion;
    QLPackObjectArray list;
    TxMemoryGlobals* memory = gReading->memory;
    // The engine has read its document item, the first of the file, by now.
    to.creator = TxGetTextForm(gReading->engineDocument);
    switch (key) {
    case Keys::kParagraphData: ReadList<QLParDataObject>(data, list), to.ParagraphData(list); break;
    case Keys::kElements: ReadList<QLElement>(data, list), to.Elements(list); break;
    case Keys::kCharacterNames: ReadList<QLNameObject>(data, list), to.CharacterNames(list); break;
    case Keys::kMacros: ReadList<QLMacroName>(data, list), to.Macros(list); break;
    case Keys::kNoteMarkers: ReadList<QLNoteMarker>(data, list), to.NoteMarkers(list); break;
    case Keys::kRevisionSets: ReadList<QLRevisionObject>(data, list), to.RevisionSets(list); break;
    case Keys::kTitlePage: ReadList<QLTitlePageObject>(data, list), to.TitlePage(list); break;
    case Keys::kLockedPages: ReadList<QLLockedDataObject>(data, list), to.LockedPages(list); break;
    case Keys::kTransitionNames: ReadList<QLNameObject>(data, list), to.TransitionNames(list); break;
    case Keys::kDeletionRuns: ReadList<QLDeletionDataObject>(data, list), to.DeletionRuns(list); break;
    case Keys::kDualDialogue: ReadList<QLDualDialogObject>(data, list), to.DualDialogue(list); break;
    case Keys::kLocationNames:
        // The names themselves are not kept: the list is rebuilt from the
        // script's headings once the text is read.
        ReadList<QLNameObject>(data, list);
        to.locationsListed = true;
        break;
    case Keys::kPageLayout: {
        QLPageLayout record;
        record.UnpackFromBlock(memory, data);
        to.PageLayout(record);
        break;
    }
    case Keys::kMoreContinued: {
        QLMoreContinued record;
        record.UnpackFromBlock(memory, data);
        to.MoreContinued(record);
        break;
    }
    case Keys::kDocumentPrefs: {
        QLDocumentPref record;
        record.UnpackFromBlock(memory, data);
        to.DocumentPrefs(record);
        break;
    }
    case Keys::kColors: {
        QLQuillmateData record;
        record.UnpackFromBlock(memory, data);
        to.Colors(record);
        break;
    }
    case Keys::kHeader: {
        QLHeaderText record;
        record.UnpackFromBlock(memory, data);
        to.Header(record);
        break;
    }
    default:
        // Any other key is passed over.
        break;
    }
}

// What a record key holds, as a writer would call it.
std::string PartOfKey(int32_t key) {
    switch (key) {
    case Keys::kParagraphData: return "the paragraph data";
    case Keys::kElements: return "the element list";
    case Keys::kCharacterNames: return "the Typefill character names";
    case Keys::kMacros: return "the macros";
    case Keys::kNoteMarkers: return "the script note types";
    case Keys::kRevisionSets: return "the revision sets";
    case Keys::kTitlePage: return "the title page";
    case Keys::kPageLayout: return "the page layout";
    case Keys::kMoreContinued: return "the MORE and CONT'D settings";
    case Keys::kDocumentPrefs: return "the document preferences";
    case Keys::kLockedPages: return "the locked pages";
    case Keys::kHeader: return "the page header";
    case Keys::kColors: return "the colours";
    case Keys::kLocationNames: return "the Typefill locations";
    case Keys::kTransitionNames: return "the Typefill transitions";
    case Keys::kDeletionRuns: return "the deleted text";
    case Keys::kDualDialogue: return "the dual dialogue";
    default: return "the record item " + std::to_string(key);
    }
}

// The engine's read handler of the record keys.
int32_t ReadRecordItem(TxDocRef document, int32_t key, TxBlockRef data, int32_t*, void*, int32_t*) {
    // Records inside engine texts of their own (a note, the header) and
    // anything after the first problem are passed over.
    if (gReading == nullptr || document != gReading->engineDocument || !gReading->problem.empty()) return 1;
    try {
        Convert(key, data);
    } catch (const std::exception& failure) {
        gReading->problem = PartOfKey(key) + " cannot be read: " + failure.what();
    }
    return 1;
}

// The record handlers for the scope of one engine read.
class RecordHandlers {
public:
    explicit RecordHandlers(TxGlobals* globals) : fGlobals(globals) {
        for (int32_t key : kRecordKeys) TxSetFileHandler(globals, key, &ReadRecordItem, nullptr, nullptr, nullptr);
    }
    ~RecordHandlers() {
        for (int32_t key : kRecordKeys) TxRemoveFileHandler(fGlobals, key);
    }
    RecordHandlers(const RecordHandlers&) = delete;
    RecordHandlers& operator=(const RecordHandlers&) = delete;

private:
    TxGlobals* fGlobals;
};

class ReadingScope {
public:
    explicit ReadingScope(Reading& reading) { gReading = &reading; }
    ~ReadingScope() { gReading = nullptr; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
};

// The embedded objects of these files carry their data in the older
// packed form, which the program's own embed procedure cannot read: they
// come in under the engine's plain procedure, and the conversion puts the
// program's objects in their place. The plain procedure here also keeps
// the bytes an object carries beyond the engine's own data (a header
// field's record) until the object is made.
std::string gPendingExtra;

int32_t ReadOlderEmbed(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t value,
                       void* argument, intptr_t argument2) {
    if (verb == kTxEmbedReadExtra) {
        gPendingExtra.clear();
        if (argument != nullptr && argument2 > 0)
            gPendingExtra.assign(static_cast<const char*>(argument), static_cast<size_t>(argument2));
    }
    return TxDefaultEmbedProc(document, ref, type, verb, value, argument, argument2);
}

void OlderEmbedRead(TxDocRef, TxBlockRef ref, int32_t) {
    if (gReading != nullptr) {
        // A handle freed and made again within the read holds only its own.
        auto& extras = gReading->conversion.embedExtras;
        if (gPendingExtra.empty()) extras.erase(ref);
        else extras[ref] = gPendingExtra;
    }
    gPendingExtra.clear();
}

class PlainEmbedsScope {
public:
    explicit PlainEmbedsScope(TxGlobals* globals)
        : fGlobals(globals), fSaved(globals->embedProc), fSavedPostRead(globals->embedPostReadProc) {
        globals->embedProc = TxRegisterProc(&ReadOlderEmbed);
        globals->embedPostReadProc = TxRegisterProc(&OlderEmbedRead);
        gPendingExtra.clear();
    }
    ~PlainEmbedsScope() {
        fGlobals->embedProc = fSaved;
        fGlobals->embedPostReadProc = fSavedPostRead;
        gPendingExtra.clear();
    }
    PlainEmbedsScope(const PlainEmbedsScope&) = delete;
    PlainEmbedsScope& operator=(const PlainEmbedsScope&) = delete;

private:
    TxGlobals* fGlobals;
    TxProcId fSaved;
    TxProcId fSavedPostRead;
};

std::string DescribeEngineFailure(int32_t code) {
    if (code == kTxFileIOFailed) return "the file is cut short: it ends inside its text";
    if (code == kTxFileBadFormat) return "an item of the file's text is damaged";
    return "the file's text could not be read (code " + std::to_string(code) + ")";
}

void ReadFile(const std::string& bytes, QMSPDocument& document) {
    if (gReading != nullptr) throw QMException("An older document is already being read", 0);
    QMTxText* text = document.GetText();
    TxGlobals* globals = QMTxGetGlobals();
    if (text == nullptr || globals == nullptr) throw QMException("The script has no text to read into", 0);
    Reading reading{QMFourFileConversion{document}, 0, nullptr, std::string()};
    reading.engineDocument = text->GetEngineDocument();
    reading.memory = globals->memory;
    int32_t code = 0;
    const PlainEmbedsScope plainEmbeds(globals);
    {
        const QMTextUpdateHold hold(*text, QMRedraw::kNo);
        const ReadingScope scope(reading);
        const RecordHandlers handlers(globals);
        const TxBlockOwner store(StoreOf(globals->memory, bytes));
        int32_t position = kQMFourFileHeaderLength;
        code = TxReadDocument(reading.engineDocument, &position, nullptr, 0, &TxMemoryReadProc, store.Get());
    }
    if (code != 0) throw QMFileException(DescribeEngineFailure(code));
    if (!reading.problem.empty()) throw QMFileException(reading.problem);
    reading.conversion.Finish();
}

}  // namespace

bool QMFourFileReaderImp::IsFourFile(const std::string& bytes) {
    if (bytes.size() < static_cast<size_t>(kQMFourFileHeaderLength)) return false;
    if (BigEndian32(bytes, 0) != static_cast<uint32_t>(kQMFourFileHeaderLength)) return false;
    TxGlobals* globals = QMTxGetGlobals();
    if (globals == nullptr) return false;
    const TxBlockOwner store(StoreOf(globals->memory, bytes));
    return TxVerifyFileHeader(store.Get(), &TxMemoryReadProc, kQMFourFileHeaderLength) == 0;
}

void QMFourFileReaderImp::ReadInto(QMSPDocument& document) {
    // Read whole once into a script of its own: a damaged file is refused
    // before the document changes.
    {
        QMSPDocument scratch;
        ReadFile(fBytes, scratch);
    }
    ReadFile(fBytes, document);
}

std::unique_ptr<QMFourFileReader> QMFourFileReaderFactoryImp::Open(QMIStream& in) {
    // The file opens with its header's length: any other file is refused
    // before it is copied.
    uint32_t headerLength = 0;
    in.SetPosition(0);
    if (in.Remaining() >= 4) in.ReadUInt32(headerLength);
    in.Rewind();
    if (headerLength != static_cast<uint32_t>(kQMFourFileHeaderLength)) return nullptr;
    const std::unique_ptr<QMMemObject> copy = QMCopyWholeStream(in);
    in.Rewind();
    std::string bytes(copy->GetData(), static_cast<size_t>(copy->GetLength()));
    if (!QMFourFileReaderImp::IsFourFile(bytes)) return nullptr;
    return std::make_unique<QMFourFileReaderImp>(std::move(bytes));
}

void QMRegisterFourFileReader() {
    static QMFourFileReaderFactoryImp factory;
    QMFourFileReaderFactory::SetInstance(&factory);
}
