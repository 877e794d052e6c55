#pragma once

#include "gamedata/ITranslatable.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

// One page of a document or of a journal menu.
class JournalPage {
public:
    JournalPage() = default;
    JournalPage(int pageLineID, std::string pageText) : lineID(pageLineID), text(std::move(pageText)) {}

    int lineID = -1;
    std::string text;
};

// A readable item: a letter, a note, pages of a book.
class Document : public ITranslatable {
public:
    // The first free ID of the array.
    explicit Document(const std::vector<int>& idArray);
    explicit Document(int documentID);

    // The page's text in the language; "" outside the pages.
    std::string GetPageText(int pageIndex, int languageNumber) const;
    // The stored title in the language, "" when untitled.
    std::string GetTitleText(int languageNumber) const;
    // "(Untitled)" for an empty title, which it then keeps.
    const std::string& Title();
    void SetTitle(std::string value) { title = std::move(value); }

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Document; }

    int ID = 0;
    std::string title;
    int titleLineID = -1;
    bool rememberLastOpenPage = false;
    bool carryOnStart = false;
    std::shared_ptr<Ostra::Texture2D> texture;
    std::vector<JournalPage> pages;
    int binID = 0;
};

} // namespace Kel
