/*
 * Finds the locale that decides the character set by reading an environment array directly, then
 * tells from that locale whether a terminal under it gets UTF-8. ctype_locale's result, nullptr
 * included, goes to terminal_utf8, which uses names_utf8 for the name match.
 */
#include "console/posix/locale.h"

namespace con::platform::locale {

// One pass over the environment; only variables starting with 'L' can match.
const char* ctype_locale(char* const* environment)
{
    static constexpr const char* names[] = {"LC_ALL=", "LC_CTYPE=", "LANG="};
    const char* value[3] = {};
    for (char* const* e = environment; *e != nullptr; ++e) {
        if ((*e)[0] != 'L') continue;
        for (int i = 0; i < 3; ++i) {
            const char *name = names[i], *v = *e;
            while (*name != '\0' && *name == *v) ++name, ++v;
            // Only the first occurrence of each variable is kept, so a later duplicate leaves
            // value[i] unchanged.
            if (*name == '\0' && value[i] == nullptr) value[i] = v;
        }
    }
    // Order gives priority: an empty "LC_ALL=" is passed over for LC_CTYPE, then LANG.
    for (const char* v : value)
        if (v != nullptr && *v != '\0') return v;
    return nullptr;
}

bool names_utf8(const char* locale)
{
    for (const char* p = locale; *p != '\0' && *p != '@'; ++p) {
        auto is = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
        if (is(p[0], 'u') && is(p[1], 't') && is(p[2], 'f')) {
            const char* digit = p[3] == '-' ? p + 4 : p + 3;
            // "UTF-8@euro" matches; "utf-16" fails on its '1', and "utf-80" fails on its '0'.
            if (digit[0] == '8' && (digit[1] == '\0' || digit[1] == '@')) return true;
        }
    }
    return false;
}

bool terminal_utf8(const char* locale)
{
    auto is = [locale](const char* name) {
        const char* p = locale;
        while (*name != '\0' && *name == *p) ++name, ++p;
        return *name == '\0' && *p == '\0';
    };
    return locale == nullptr || is("C") || is("POSIX") || names_utf8(locale);
}

}  // namespace con::platform::locale
