// How a byte reads in an integer token: a digit's value 0..15 (0-9, A-F, a-f), a separator
// (blank, tab, CR, LF), or anything else. Decimal digits are the values up to 9.
#pragma once
#include <cstdint>

namespace con::detail::byte_class {

inline constexpr std::uint8_t separator = 16, other = 17;

inline constexpr struct Table {
    std::uint8_t of[256];
    constexpr Table() : of{}
    {
        for (auto& c : of) c = other;
        for (std::uint8_t d = 0; d < 10; ++d) of['0' + d] = d;
        for (std::uint8_t d = 0; d < 6; ++d) of['A' + d] = of['a' + d] = static_cast<std::uint8_t>(10 + d);
        of[std::uint8_t{' '}] = of[std::uint8_t{'\t'}] = separator;
        of[std::uint8_t{'\r'}] = of[std::uint8_t{'\n'}] = separator;
    }
} table;

[[gnu::always_inline]] inline bool is_separator(std::uint8_t b) { return table.of[b] == separator; }

}  // namespace con::detail::byte_class
