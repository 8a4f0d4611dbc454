#pragma once

// The marks a script shows where a page break splits a speech or a scene:
//
//   index 0  dialogue, bottom of the page   "(MORE)"
//   index 1  dialogue, top of the next page "(CONT'D)"
//   index 2  scene, bottom of the page      "(CONTINUED)"
//   index 3  scene, top of the next page    "CONTINUED:"
//
// with whether each is shown, the font they are drawn in, whether scene
// continueds are numbered and whether character continueds are added
// automatically. Each script owns one.
//
// Binary record, no keys: the font spec as a record, the four shown flags
// (index 0 to 3), the four texts (index 0 to 3), the numbered flag, the
// automatic flag.

#include <array>
#include <cstdint>
#include <string>

#include "QMFontSpec.h"
#include "QMStreamObject.h"
#include "QMStreamObjectVisitor.h"

class QMMoreContinued : public QMStreamObject {
public:
    static constexpr int32_t kMarkCount = 4;

    // Empty texts, every flag on, the program's script font at 12 points.
    QMMoreContinued();

    // Reads over the current values: a record that ends early leaves the
    // rest as they were, a value cut off raises "Corrupted file" with the
    // members read so far in place. The font name read is replaced by its
    // substitute from the font mapping table.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // What a new script document starts with: the standard texts, the
    // dialogue marks shown and the scene marks hidden.
    void SetDocumentDefaults();

    const QMFontSpec& GetFontSpec() const { return fFont; }
    void SetFontSpec(const QMFontSpec& font) { fFont = font; }

    // Index 0 to 3; another index is a programming error (QMAssert).
    bool GetOptionFlag(int32_t index) const { return fShown[Checked(index)]; }
    void SetOptionFlag(int32_t index, bool shown) { fShown[Checked(index)] = shown; }
    const std::string& GetMarkText(int32_t index) const { return fTexts[Checked(index)]; }
    void SetMarkText(int32_t index, const std::string& text) { fTexts[Checked(index)] = text; }

    bool GetBottomOfPage() const { return fShown[0]; }
    void SetBottomOfPage(bool shown) { fShown[0] = shown; }
    bool GetTopOfNext() const { return fShown[1]; }
    void SetTopOfNext(bool shown) { fShown[1] = shown; }
    bool GetSceneBottomOfPage() const { return fShown[2]; }
    void SetSceneBottomOfPage(bool shown) { fShown[2] = shown; }
    bool GetSceneTopOfNext() const { return fShown[3]; }
    void SetSceneTopOfNext(bool shown) { fShown[3] = shown; }
    const std::string& GetMoreText() const { return fTexts[0]; }
    void SetMoreText(const std::string& text) { fTexts[0] = text; }
    const std::string& GetContinuedText() const { return fTexts[1]; }
    void SetContinuedText(const std::string& text) { fTexts[1] = text; }
    const std::string& GetSceneBottomText() const { return fTexts[2]; }
    void SetSceneBottomText(const std::string& text) { fTexts[2] = text; }
    const std::string& GetSceneTopText() const { return fTexts[3]; }
    void SetSceneTopText(const std::string& text) { fTexts[3] = text; }
    bool GetNumberedContinued() const { return fNumbered; }
    void SetNumberedContinued(bool numbered) { fNumbered = numbered; }

    // Read directly by the automatic continueds.
    bool automaticCharacterContinueds = true;

private:
    static size_t Checked(int32_t index);

    QMFontSpec fFont;
    std::array<bool, kMarkCount> fShown{true, true, true, true};
    std::array<std::string, kMarkCount> fTexts;
    bool fNumbered = true;
};

// Maps the bytes 128 to 255 of the four texts (index 0 to 3) of a
// QMMoreContinued read from a document written on a Mac (Mac OS Roman) to
// Windows-1252; any other object is passed over.
class QMMoreContinuedVisitor : public QMStreamObjectVisitor {
public:
    void Visit(QMStreamObject* object) override;
};

// The name the font mapping table gives a font that is not installed, or
// the name itself.
std::string QMMappedFontName(const std::string& name);
