#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class Font;
}
namespace Ostra::UI {
class Text;
}

namespace Kel {

class Menu;

// A font to use for one language number.
struct PerLanguageFont {
    int languageIndex = 0;
    std::shared_ptr<Ostra::Font> font;
};

// The font of the first entry for the language that has one, else the default (which may be none).
std::shared_ptr<Ostra::Font> ChooseFont(const std::vector<PerLanguageFont>& perLanguageFonts,
                                        const std::shared_ptr<Ostra::Font>& defaultFont, int language);

// Gives the retained-UI texts under its object the font of the current language.
class DynamicFontLanguage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage"; }
    void OnEnable() override;
    void OnDisable() override;

    void OnChangeLanguage(int languageIndex);
    void OnMenuTurnOn(Menu* menu, bool isInstant);

    std::shared_ptr<Ostra::Font> defaultFont;
    std::vector<PerLanguageFont> perLanguageFonts;
    // The texts to change; when none are set, those under this object when first needed.
    std::vector<Ostra::Ref<Ostra::UI::Text>> texts;

private:
    bool textsGathered = false;
};

// Gives the elements of the named framework menus the font of the current language. One class
// per kind of text, so that one object can carry several, each with its own fonts and menus.
class DynamicMenuFont : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnChangeLanguage(int languageIndex);
    void OnMenuTurnOn(Menu* menu, bool isInstant);

    std::shared_ptr<Ostra::Font> defaultFont;
    std::vector<std::string> MenuNames;
    std::vector<PerLanguageFont> perLanguageFonts;
};

class DynamicFontLanguage_Kel : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_Kel"; }
};

class DynamicFontLanguage_HandWriting : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_HandWriting"; }
};

class DynamicFontLanguage_Jap : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_Jap"; }
};

class DynamicFontLanguage_Newspaper : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_Newspaper"; }
};

class DynamicFontLanguage_Parlato : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_Parlato"; }
};

class DynamicFontLanguage_menuOBJ : public DynamicMenuFont {
public:
    std::string_view TypeName() const override { return "Kel.DynamicFontLanguage_menuOBJ"; }
};

} // namespace Kel
