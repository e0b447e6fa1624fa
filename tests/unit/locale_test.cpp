// Which locale decides the character set, and which names say UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/posix/locale.h"

namespace {

namespace lc = con::platform::locale;

struct Name {
    const char* locale;
    bool utf8;
};

// Near misses of UTF-8 among them: another UTF, another charset starting with U, a modifier.
constexpr Name names[] = {
    {"C.UTF-8", true},
    {"C.UTF8", true},
    {"C.utf8", true},
    {"hu_HU.utf-8", true},
    {"en_US.UTF-8@euro", true},
    {"en_US.utf-8@euro", true},
    {"C.UTF-16", false},
    {"C.UTF-32", false},
    {"C.UCS-8", false},
    {"en_US.us", false},
    {"hu_HU.ISO-8859-2", false},
    {"C", false},
    {"POSIX", false},
    {"", false},
    {"C.UTF-", false},
    {"C.UTF-8x", false},
    {"C.UTF-88", false},
    {"de_DE@utf8", false},
    {"C.UTG-8", false},
    {"C.UFT-8", false},
};

TEST(Locale, WhichNamesSayUtf8)
{
    for (const Name& n : names) EXPECT_EQ(lc::names_utf8(n.locale), n.utf8) << '"' << n.locale << '"';
}

// A terminal gets UTF-8 under a locale that names it and under the legacy defaults, C and POSIX
// or no locale at all; a locale naming another character set keeps the code page bytes.
constexpr Name terminals[] = {
    {nullptr, true},       {"C", true},
    {"POSIX", true},       {"C.UTF-8", true},
    {"hu_HU.UTF-8", true}, {"hu_HU.ISO-8859-2", false},
    {"hu_HU", false},      {"C.ISO-8859-1", false},
    {"c", false},          {"posix", false},
    {"CC", false},         {"POSIXLY", false},
    {"C@euro", false},
};

TEST(Locale, WhichGiveATerminalUtf8)
{
    for (const Name& n : terminals)
        EXPECT_EQ(lc::terminal_utf8(n.locale), n.utf8) << (n.locale != nullptr ? n.locale : "(none)");
}

struct Environment {
    const char* what;
    std::vector<std::string> variables;
    const char* decides;  // nullptr: none
};

// A desktop session's environment carries many variables starting with L around the locale ones.
const std::vector<std::string> session = {
    "SHELL=/bin/bash",
    "LOGNAME=anna",
    "LESS=-R",
    "LS_COLORS=rs=0:di=01;34:ln=01;36",
    "LINES=50",
    "HOME=/home/anna",
    "LANGUAGE=hu:en",
    "LANG=hu_HU.UTF-8",
    "LC_MEASUREMENT=C",
    "LC_TIME=en_DK.UTF-8",
    "LESSOPEN=| /usr/bin/lesspipe %s",
    "TERM=xterm-256color",
    "LD_LIBRARY_PATH=/opt/lib",
    "COLUMNS=132",
};

std::vector<std::string> with(std::vector<std::string> v, const std::vector<std::string>& more)
{
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

const Environment environments[] = {
    {"a session's environment", session, "hu_HU.UTF-8"},
    {"LC_CTYPE after LANG", with(session, {"LC_CTYPE=C"}), "C"},
    {"LC_ALL last of all", with(session, {"LC_CTYPE=C", "LC_ALL=POSIX"}), "POSIX"},
    {"an empty LC_ALL", {"LC_ALL=", "LANG=C.UTF-8"}, "C.UTF-8"},
    {"an empty LC_ALL and LC_CTYPE", {"LC_CTYPE=", "LC_ALL=", "LANG=C"}, "C"},
    {"names that only begin alike",
     {"LANGUAGE=C.UTF-8", "LC_ALLX=C.UTF-8", "LC_CTYPES=C.UTF-8", "LANG_=x"},
     nullptr},
    {"the first of two", {"LANG=C", "LANG=C.UTF-8"}, "C"},
    {"an empty first of two", {"LANG=", "LANG=C.UTF-8"}, nullptr},
    {"no locale at all", {"PATH=/bin", "L=1", "LC=", "LANG"}, nullptr},
    {"nothing", {}, nullptr},
};

TEST(Locale, WhichVariableDecides)
{
    for (const Environment& e : environments) {
        std::vector<char*> env;
        std::vector<std::string> copy = e.variables;
        for (std::string& v : copy) env.push_back(v.data());
        env.push_back(nullptr);
        const char* got = lc::ctype_locale(env.data());
        if (e.decides == nullptr) EXPECT_EQ(got, nullptr) << e.what;
        else EXPECT_STREQ(got, e.decides) << e.what;
    }
}

}  // namespace
