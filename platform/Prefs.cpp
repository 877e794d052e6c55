/*
 * Keeps typed preferences in one in-memory map and stores them as an escaped text file. The first
 * access through Values loads the file; setters and deletions change only the map and mark it
 * changed, and Save writes the whole map back. Loading accepts a file completely or not at all,
 * starting empty when it is missing, corrupt or unreadable. An unreadable file also blocks saving
 * until a later load succeeds. The store is shared global state without locking.
 */
#include "platform/Prefs.h"

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace Ostra {

namespace {

// File format: a header line, one line per entry, and an end line that shows the file is whole.
//   <name>Prefs 1
//   <i|f|s> TAB <key> TAB <value>
//   end
// Keys and values are escaped (\\ \t \n \r, other control bytes as \xHH), so any bytes survive.
constexpr std::string_view headerEnd = "Prefs 1";
// An entry line contains tabs, so it cannot be mistaken for this one.
constexpr std::string_view trailer = "end";

// A setting, not stored state: ResetState keeps it.
std::string nameInHeader = "Game";

std::string Header() {
    return nameInHeader + std::string(headerEnd);
}

// The header this store writes, or that of the same format under another name.
bool IsHeader(std::string_view line) {
    // The current name is accepted whatever it contains; other names only when made of ASCII
    // letters and digits. The header of a name with a space is thus read only while that name is
    // set.
    if (line == Header()) return true;
    if (!line.ends_with(headerEnd)) return false;
    line.remove_suffix(headerEnd.size());
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

using Value = std::variant<int, float, std::string>;

// Load fills this as a whole, and a default Store means nothing has been loaded yet.
struct Store {
    bool loaded = false;
    bool changed = false; // set since the last load or save
    // The file is there but could not be read; saving would replace every key it holds.
    bool unreadable = false;
    std::string path;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
};

Store store;

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters. As unsigned values they are copied unchanged, which keeps UTF-8 text
        // readable.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7F) {
            // Room for the backslash, the x, two digits and the terminating null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escape. Returns nothing for a lone backslash at the end, an unknown escape letter or
// incomplete hex digits, so damaged text is reported instead of altered.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            // Here i is at the x, and both digits must exist. In \x1F the x is at 1 and the size
            // is 4, so the digits at 2 and 3 fit and give 1 * 16 + 15 = 31.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The map is sorted by key, so equal content gives equal text whatever order it was set in.
std::string Serialise() {
    std::string out = Header();
    out += '\n';
    for (const auto& [key, value] : store.values) {
        std::string text;
        char type = 's';
        if (const int* i = std::get_if<int>(&value)) {
            type = 'i';
            text = StringUtil::IntToString(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            type = 'f';
            text = StringUtil::FloatToString(*f);
        } else {
            text = std::get<std::string>(value);
        }
        out += type;
        out += '\t';
        out += Escape(key);
        out += '\t';
        out += Escape(text);
        out += '\n';
    }
    out += trailer;
    out += '\n';
    return out;
}

// Reads the file's entries into `values`; the reason it is corrupt otherwise.
std::optional<std::string> Parse(std::string_view text, std::map<std::string, Value, std::less<>>& values) {
    // A file cut off within its last line fails here; one cut off after a complete entry fails at
    // the end line check.
    if (!text.ends_with('\n')) return "it does not end with a line break";
    text.remove_suffix(1);
    const std::vector<std::string> lines = StringUtil::Split(text, "\n");
    if (!IsHeader(lines.front())) return "the first line is not '" + Header() + "'";
    // With a single line, the header would also be the last line.
    if (lines.size() < 2 || lines.back() != trailer) return "the end line is missing";
    for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        const std::vector<std::string> fields = StringUtil::Split(lines[n], "\t");
        // Tabs inside keys and values are escaped, so a valid entry has exactly two real ones.
        if (fields.size() != 3 || fields[0].size() != 1) return where + "not an entry";
        const std::optional<std::string> key = Unescape(fields[1]);
        const std::optional<std::string> valueText = Unescape(fields[2]);
        if (!key || !valueText) return where + "bad escape";
        // Compared after unescaping, so two spellings of one key count as the same.
        if (values.contains(*key)) return where + "the key '" + Escape(*key) + "' appears twice";
        Value value;
        switch (fields[0][0]) {
        case 'i': {
            int i = 0;
            if (!StringUtil::TryParseInt(*valueText, i)) return where + "bad integer";
            value = i;
            break;
        }
        case 'f': {
            float f = 0.0f;
            if (!StringUtil::TryParseFloat(*valueText, f)) return where + "bad number";
            value = f;
            break;
        }
        case 's':
            value = *valueText;
            break;
        default:
            return where + "unknown type '" + Escape(fields[0]) + "'";
        }
        values.emplace(*key, std::move(value));
    }
    return std::nullopt;
}

void Load() {
    // Set before reading, so a failed load is not repeated on each access.
    store.loaded = true;
    store.changed = false;
    store.path = Application::persistentDataPath() + "/prefs.dat";
    store.values.clear();
    store.unreadable = false;
    std::error_code ec;
    // Looks at the link itself: a link whose target is gone counts as present and goes on to the
    // read. The error code overload reports failures without throwing.
    if (std::filesystem::symlink_status(store.path, ec).type() == std::filesystem::file_type::not_found)
        return;

    // Anything else that is there but cannot be read (a folder that cannot be entered, a file
    // without read permission, not a file) may still hold preferences: it is left alone.
    std::string text;
    if (!Files::ReadAllText(store.path, text)) {
        store.unreadable = true;
        Debug::LogError("Preference file '" + store.path +
                        "' cannot be opened; starting with empty preferences, and it is not replaced "
                        "until it can be read.");
        return;
    }
    // Parse into a separate map, so entries read before an error do not reach the store.
    std::map<std::string, Value, std::less<>> values;
    const std::optional<std::string> problem = Parse(text, values);
    // Unlike an unreadable file, a corrupt one leaves unreadable false, and the next Save replaces
    // it.
    if (problem) {
        Debug::LogError("Preference file '" + store.path + "' is corrupt: " + *problem +
                        "; starting with empty preferences.");
        return;
    }
    store.values = std::move(values);
}

std::map<std::string, Value, std::less<>>& Values() {
    if (!store.loaded) Load();
    return store.values;
}

template <class T> T Get(std::string_view key, T defaultValue) {
    auto& values = Values();
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // There is no conversion between types: a key stored as an int and read as a float gives the
    // default.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    // Must run before the flag is set, because a first access loads the file and Load clears the
    // flag.
    auto& values = Values();
    store.changed = true;
    const auto it = values.find(key);
    // Assigning replaces the type as well, so SetFloat on an int key turns it into a float.
    if (it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

} // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// True for a key of whichever type, even where a getter of another type would return its default.
bool Prefs::HasKey(std::string_view key) {
    return Values().contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    auto& values = Values();
    const auto it = values.find(key);
    // Deleting a missing key leaves nothing to save.
    if (it != values.end()) {
        values.erase(it);
        store.changed = true;
    }
}

void Prefs::DeleteAll() {
    Values().clear();
    store.changed = true;
}

bool Prefs::Save() {
    // Loads if needed, so the path and the unreadable flag are set before they are used, and
    // stored entries are not overwritten by an empty map.
    Values();
    if (store.unreadable) {
        Debug::LogError("Preferences are not saved: the file '" + store.path +
                        "' could not be opened and is kept as it is.");
        return false;
    }
    // On failure the changed flag stays as it was, so the caller can try again.
    if (!Files::WriteAllText(store.path, Serialise())) return false;
    store.changed = false;
    return true;
}

bool Prefs::hasUnsavedChanges() {
    // Does not trigger a load; before the first access it is false.
    return store.changed;
}

void Prefs::Reload() {
    // Replaces the values in memory, so unsaved changes are lost.
    Load();
}

void Prefs::ResetState() {
    // The next access reads the file again.
    store = Store{};
}

void Prefs::SetHeaderName(std::string_view name) {
    // A line break in the name would split the header over two lines, and the file could not be
    // read back.
    if (std::any_of(name.begin(), name.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7F;
        })) {
        Debug::LogError("A preference file header name cannot hold control characters; it stays '" +
                        nameInHeader + "'.");
        return;
    }
    nameInHeader = name;
}

std::string Prefs::headerName() {
    return nameInHeader;
}

} // namespace Ostra
