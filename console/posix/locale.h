// Which character set the environment's locale gives a terminal: the bridge converts for UTF-8.
#pragma once

namespace con::platform::locale {

// The locale that decides the character set, as POSIX orders the variables: LC_ALL, then
// LC_CTYPE, then LANG; the first that is set and not empty. A variable that the environment holds
// twice counts with its first value, as getenv takes it. nullptr where none decides.
const char* ctype_locale(char* const* environment);

// "xx_YY.UTF-8", "C.utf8": UTF-8 with or without the hyphen, in any case, before any "@".
bool names_utf8(const char* locale);

// Whether a terminal under this locale (nullptr: none decides) gets UTF-8: a locale that names
// it, and the C and POSIX locales or none at all. Those are legacy defaults (a fresh machine, a
// container, `env -i`) whose terminals speak UTF-8 today; code page 852 shows there as garbage.
bool terminal_utf8(const char* locale);

}  // namespace con::platform::locale
