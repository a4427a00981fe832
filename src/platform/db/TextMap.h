#pragma once
// A map keyed by text whose look-ups cost little: names of fields, tables and the SQL
// texts of cached statements are looked up for every value and statement. Its hash is
// a plain one over the UTF-16 units (QHash's own string hash is many times dearer on
// some processors), and a look-up takes a QStringView without making a QString of it.
#include <QString>
#include <QStringView>
#include <functional>
#include <string_view>
#include <unordered_map>

struct TextHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
    }
};

struct TextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <typename V>
using TextMap = std::unordered_map<QString, V, TextHash, TextEqual>;

// The value for `key`, or `fallback` when the map has none.
template <typename V>
V textMapValue(const TextMap<V>& map, QStringView key, const V& fallback = V()) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
