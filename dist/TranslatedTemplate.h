#pragma once
// Fills the desktop entry and the AppStream file from the language table.
// A template line holding "{{key}}" becomes the line with the English text,
// then one line for each other language with its tag:
//
//   Name={{key}}               Name=English  Name[ar]=...  Name[de]=...
//   <name>{{key}}</name>       <name>English</name>  <name xml:lang="ar">...</name>
#include <string>
#include <string_view>

#include "language/YyTable.h"

enum class TemplateKind { DesktopEntry, Xml };

// The locale tag of each language id (0 English ... 15 Traditional Chinese).
inline constexpr const char* kLocaleTags[YyTable::LanguageCount] = {
    "en", "ar", "de", "ru", "fr", "ko", "pt", "ja", "th", "tr", "es", "it", "id", "vi", "zh_CN", "zh_TW"};

// The filled text; `error` names a key the table lacks or a language left
// untranslated (the build must not ship the key in its place).
std::string ExpandTranslations(std::string_view templateText, const YyTable::Table& table, TemplateKind kind,
                               std::string& error);
