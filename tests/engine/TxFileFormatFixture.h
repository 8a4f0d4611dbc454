/*
 * Gives a test an engine with one open document, turns documents into strings of file bytes and
 * back through memory stores, and cuts or builds such bytes item by item. A typical path runs from
 * Save to a string, then into Read for a second document, or into Items for a look at the single
 * items. Item goes the other way and makes an item by hand that a test can splice between saved
 * ones. The stores and documents are all made from the shared fEngine, so they have to be disposed
 * while it still exists.
 */
#pragma once

// Saving engine documents into memory and reading them back, and taking
// the bytes of an engine file apart into items.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxEngineFixture.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

// One item as Items cuts it out: the key with its sign restored, the value, and the data bytes
// without the 20 header characters.
struct TxTestItem {
    int32_t key;
    int32_t value;
    std::string data;
};

class TxFileFormatTest : public ::testing::Test {
protected:
    void SetUp() override { fDoc = TxNewEmptyDocument(&fEngine.globals); }
    // Runs before the members are destroyed, so the documents go while fEngine is still alive.
    void TearDown() override {
        for (TxDocRef d : fDocs) TxDisposeDocument(d);
        if (fDoc) TxDisposeDocument(fDoc);
    }
    // The fixture keeps the document and disposes it in TearDown; a caller must not dispose it
    // too.
    TxDocRef NewDocument() {
        fDocs.push_back(TxNewEmptyDocument(&fEngine.globals));
        return fDocs.back();
    }

    // A complete save (document items, then the end item) into memory.
    std::string Save(TxDocRef document, const std::vector<int16_t>* keys = nullptr, int32_t* code = nullptr) {
        TxBlockRef store = TxNewBlock(&fEngine.memory, 1, 0, 256, false);
        int32_t position = 0;
        // The position runs on from this call into TxSaveDocumentEnd, which puts the end item
        // directly behind the last document item.
        int32_t result = TxSaveDocument(document, &position, keys ? keys->data() : nullptr,
                                        keys ? int32_t(keys->size()) : 0, &TxMemoryWriteProc, store, 0);
        if (result == 0) result = TxSaveDocumentEnd(document, &position, &TxMemoryWriteProc, store);
        // A caller that passes code gets the result to judge for itself; otherwise a failed save
        // fails the test.
        if (code != nullptr) *code = result;
        else EXPECT_EQ(result, 0) << "saving";
        std::string bytes;
        {
            // The inner scope releases the lock before the block is disposed.
            TxBlockLock lock(store);
            bytes.assign(lock.As<char>(), size_t(TxGetBlockByteSize(store)));
        }
        TxDisposeBlock(store);
        return bytes;
    }

    int32_t Read(TxDocRef document, const std::string& bytes, const std::vector<int16_t>* keys = nullptr) {
        TxBlockRef store = TxNewBlockFromData(&fEngine.memory, bytes.data(), 1, int32_t(bytes.size()));
        int32_t position = 0;
        int32_t code = TxReadDocument(document, &position, keys ? keys->data() : nullptr,
                                      keys ? int32_t(keys->size()) : 0, &TxMemoryReadProc, store);
        TxDisposeBlock(store);
        return code;
    }

    static std::vector<TxTestItem> Items(const std::string& bytes) {
        std::vector<TxTestItem> items;
        size_t at = 0;
        // The header is 4 digits of key, 8 of length and 8 of value, all hexadecimal. An item with
        // 6 data bytes takes 26 characters, so the next one starts 26 further on. A rest shorter
        // than 20 characters ends the loop.
        while (at + 20 <= bytes.size()) {
            TxTestItem item;
            // The cast brings back negative keys: "FFFF" parses as 65535 and becomes -1.
            item.key = int16_t(std::stoul(bytes.substr(at, 4), nullptr, 16));
            const size_t length = std::stoul(bytes.substr(at + 4, 8), nullptr, 16);
            item.value = int32_t(std::stoul(bytes.substr(at + 12, 8), nullptr, 16));
            item.data = bytes.substr(at + 20, length);
            items.push_back(item);
            at += 20 + length;
        }
        return items;
    }

    // An item's 20-character header and packed data.
    std::string Item(int32_t key, int32_t value, const std::function<void(TxPacker*)>& body) {
        TxBlockRef block = TxNewBlock(&fEngine.memory, 1, 0, 16, false);
        TxPacker packer;
        TxBeginPacking(&packer, block, 0);
        body(&packer);
        TxEndPacking(&packer);
        std::string data;
        {
            TxBlockLock lock(block);
            data.assign(lock.As<char>(), size_t(TxGetBlockByteSize(block)));
        }
        TxDisposeBlock(block);
        char header[21];
        // The header is made last because the data size is known only after packing. The mask
        // holds a negative key to four digits; without it -1 would print as eight and shift the
        // fields behind it.
        std::snprintf(header, sizeof header, "%04X%08X%08X", unsigned(key) & 0xFFFF, unsigned(data.size()),
                      unsigned(value));
        return std::string(header, 20) + data;
    }
    // "" when two files are equal, else the first item that differs.
    static std::string Difference(const std::string& a, const std::string& b) {
        const std::vector<TxTestItem> x = Items(a), y = Items(b);
        // Goes as far as the shorter list; a difference in count is reported only when the shared
        // items agree.
        for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i].key != y[i].key || x[i].value != y[i].value || x[i].data != y[i].data)
                return "item " + std::to_string(i) + " (key " + std::to_string(x[i].key) + "): " + Hex(x[i].data) +
                       " | " + Hex(y[i].data);
        return x.size() == y.size() ? "" : "item counts differ";
    }
    static std::string Hex(const std::string& bytes) {
        std::string out;
        // Unsigned, because a negative char would widen: 0xC2 would print as FFFFFFC2 instead of
        // C2.
        for (unsigned char c : bytes) {
            char text[4];
            std::snprintf(text, sizeof text, "%02X", c);
            out += (out.empty() ? "" : " ") + std::string(text);
        }
        return out;
    }

    // The document's characters, block by block.
    static std::string Text(TxDocRef document) {
        std::string text;
        for (int32_t i = 0; i < TxGetTextBlockCount(document); ++i) {
            const TxTextBlock b = TxGetTextBlock(document, i);
            if (b.text == 0) continue;
            TxBlockLock lock(b.text);
            text.append(lock.As<char>(), size_t(TxGetBlockCount(b.text)));
        }
        return text;
    }

    // Declared ahead of fEngine, so it is constructed first and destroyed last.
    TxTestPlatformScope fPlatform;
    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
    std::vector<TxDocRef> fDocs;
};
