/*
 * Serves a document's title and pages in two ways: as display text, passed through
 * RuntimeLanguages with the stored line ID, and as base-language text listed by index for
 * translation. In that list index 0 is the title and index n is page n - 1, so
 * GetTranslatableString and GetTranslationID must keep the same numbering.
 */
#include "gamedata/Document.h"

#include "core/FirstFreeID.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

namespace {

constexpr const char* untitled = "(Untitled)";

std::string Translate(const std::string& text, int lineID, int languageNumber) {
    return RuntimeLanguages::Translate(text, lineID, languageNumber, Kel_TextType::Document);
}

} // namespace

Document::Document(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

Document::Document(int documentID) : ID(documentID) {}

std::string Document::GetPageText(int pageIndex, int languageNumber) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return "";
    const JournalPage& page = pages[static_cast<std::size_t>(pageIndex)];
    return Translate(page.text, page.lineID, languageNumber);
}

std::string Document::GetTitleText(int languageNumber) const {
    return Translate(title, titleLineID, languageNumber);
}

const std::string& Document::Title() {
    if (title.empty()) title = untitled;
    return title;
}

std::string Document::GetTranslatableString(int index) const {
    if (index == 0) return title.empty() ? untitled : title;
    // With three pages, index 3 reads pages[2] and index 4 gives "". A negative index wraps to a
    // huge number in the cast and is rejected by the index > 0 test.
    const std::size_t page = static_cast<std::size_t>(index - 1);
    return index > 0 && page < pages.size() ? pages[page].text : "";
}

int Document::GetTranslationID(int index) const {
    if (index == 0) return titleLineID;
    const std::size_t page = static_cast<std::size_t>(index - 1);
    return index > 0 && page < pages.size() ? pages[page].lineID : -1;
}

} // namespace Kel
