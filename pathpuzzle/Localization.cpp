/*
 * Turns language files into key tables and serves texts from the current one. The files are parsed
 * together on the first SetLanguage, which GetString triggers itself if no table is current.
 * Changing the language fires onLocalize, and each subscribed TextLocalizer then fetches its text
 * again; it also does so when enabled.
 */
#include "pathpuzzle/Localization.h"

#include "platform/Resources.h"
#include "platform/StringUtil.h"
#include "platform/UIControls.h"

namespace Zarnet_Varrows {

bool Localization::ParseTable(std::string_view text, LanguageTable& table, std::string& error) {
    table.clear();
    std::size_t start = 0;
    // Using <= is harmless at the end: the last line sets start to size + 1, which stops the loop
    // even without a final line break.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Only the first "=" splits the line, so "k = a=b" gives the value "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key = Ostra::StringUtil::Trim(line.substr(0, equals));
        // Trimmed before the escapes are expanded, so a "\n" written at either end of a value
        // survives.
        const std::string raw = Ostra::StringUtil::Trim(line.substr(equals + 1));
        std::string value;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        if (!table.emplace(key, std::move(value)).second) {
            error = "the key '" + key + "' appears twice";
            table.clear();
            return false;
        }
    }
    return true;
}

void Localization::Build() {
    built = true;
    for (const auto& file : languages) {
        if (!file) continue;
        LanguageTable table;
        std::string error;
        if (!ParseTable(file->text(), table, error))
            Ostra::Debug::LogError(
                "The language file '" + file->name() + "' cannot be loaded: " + error + ".", this);
        // A file that failed to parse is stored as an empty table, so its lookups return the keys.
        data[file->name()] = std::move(table);
    }
}

void Localization::SetLanguage(int id) {
    if (!built) Build();
    if (id < 0 || id >= static_cast<int>(languages.size()) || !languages[static_cast<std::size_t>(id)])
        return;
    // Points into the map, whose entries stay in place when others are added. It is set before the
    // event because the listeners read through it at once.
    current = &data[languages[static_cast<std::size_t>(id)]->name()];
    onLocalize.Invoke();
}

std::string Localization::GetString(std::string_view key) {
    if (current == nullptr && !languages.empty()) SetLanguage(0);
    if (current != nullptr)
        if (const auto it = current->find(key); it != current->end()) return it->second;
    return std::string(key);
}

std::string Localization::Get(std::string_view key) {
    Localization* localization = Ostra::FindObjectOfType<Localization>();
    return localization != nullptr ? localization->GetString(key) : std::string(key);
}

void TextLocalizer::Awake() {
    text = GetComponent<Ostra::UI::Text>();
    if (text == nullptr || key.empty()) {
        Ostra::Destroy(this);
        return;
    }
    if (Localization* localization = Ostra::FindObjectOfType<Localization>()) {
        subscribed = localization;
        // The handler captures a bare this, so OnDestroy must remove it; the second argument is
        // the owner it is removed by.
        localization->onLocalize.Add([this] { Refresh(); }, this);
    }
}

void TextLocalizer::OnEnable() {
    Refresh();
}

void TextLocalizer::OnDestroy() {
    if (subscribed) subscribed->onLocalize.RemoveAllOf(this);
}

void TextLocalizer::Refresh() {
    if (text != nullptr && !key.empty()) text->text = Localization::Get(key);
}

} // namespace Zarnet_Varrows
