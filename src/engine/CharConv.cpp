#include "engine/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// libstdc++ names full floating-point support with this value; libc++ 13 does not define it.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define DEVOUR_STD_FLOAT_CHARS 1
#endif

std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt) {
#ifdef DEVOUR_STD_FLOAT_CHARS
    return std::to_chars(first, last, value, fmt);
#else
    return portable::toChars(first, last, value, fmt);
#endif
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision) {
#ifdef DEVOUR_STD_FLOAT_CHARS
    return std::to_chars(first, last, value, fmt, precision);
#else
    return portable::toChars(first, last, value, fmt, precision);
#endif
}

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
#ifdef DEVOUR_STD_FLOAT_CHARS
    return std::from_chars(first, last, value);
#else
    return portable::fromChars(first, last, value);
#endif
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#ifdef DEVOUR_STD_FLOAT_CHARS
    return std::from_chars(first, last, value);
#else
    return portable::fromChars(first, last, value);
#endif
}

namespace portable {

namespace {

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

std::string printed(const char* pattern, int precision, double value) {
    char buf[400];  // the widest double in fixed notation with some decimals fits
    const int n = std::snprintf(buf, sizeof buf, pattern, precision, value);
    return n > 0 && static_cast<std::size_t>(n) < sizeof buf ? std::string(buf, n) : std::string();
}

const char* nonFinite(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt) {
    if (!std::isfinite(value)) return put(first, last, nonFinite(value));
    // printf rounds correctly, so the first precision whose digits read back as the value
    // gives the shortest digits, and among them the nearest one, as the standard asks.
    std::string sci;
    for (int p = 0; p <= std::numeric_limits<float>::max_digits10; ++p) {
        sci = printed("%.*e", p, value);
        if (std::strtof(sci.c_str(), nullptr) == value) break;
    }
    if (fmt == std::chars_format::scientific) return put(first, last, sci);
    // Fixed: the same digits, placed by the exponent.
    const std::size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    if (exponent >= n - 1) {
        // A whole number: every candidate has as many characters, so the nearest one wins,
        // which is the value itself, printed exactly.
        return put(first, last, printed("%.*f", 0, value));
    }
    if (exponent >= 0) {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return put(first, last, out);
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision) {
    if (!std::isfinite(value)) return put(first, last, nonFinite(value));
    const char* pattern = fmt == std::chars_format::scientific ? "%.*e"
                          : fmt == std::chars_format::fixed    ? "%.*f"
                                                               : "%.*g";
    const std::string text = printed(pattern, precision < 0 ? 6 : precision, value);
    if (text.empty()) return {last, std::errc::value_too_large};
    return put(first, last, text);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* end, const char* word) {
    for (; *word; ++word, ++p)
        if (p == end || (*p | 0x20) != *word) return false;
    return true;
}

// The length of the longest general-format number at the start of [p, end): strtod reads more
// (blanks, '+', hexadecimal) that from_chars refuses.
std::size_t numberLength(const char* first, const char* end) {
    const char* p = first;
    if (p != end && *p == '-') ++p;
    if (startsWithWord(p, end, "infinity")) return static_cast<std::size_t>(p + 8 - first);
    if (startsWithWord(p, end, "inf")) return static_cast<std::size_t>(p + 3 - first);
    if (startsWithWord(p, end, "nan")) {
        p += 3;
        // nan(chars): only when closed, else just "nan".
        if (p != end && *p == '(') {
            const char* q = p + 1;
            while (q != end && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != end && *q == ')') p = q + 1;
        }
        return static_cast<std::size_t>(p - first);
    }
    const char* digitsStart = p;
    while (p != end && isDigit(*p)) ++p;
    bool any = p != digitsStart;
    if (p != end && *p == '.') {
        const char* q = p + 1;
        while (q != end && isDigit(*q)) ++q;
        if (any || q != p + 1) {
            any = true;
            p = q;
        }
    }
    if (!any) return 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q != end && isDigit(*q)) ++q;
        if (q != expDigits) p = q;
    }
    return static_cast<std::size_t>(p - first);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const std::size_t n = numberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), nullptr);
    else
        v = std::strtod(text.c_str(), nullptr);
    // Beyond the type's range (overflow, or underflow to zero) the value is left untouched.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc{}};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

}  // namespace portable

}  // namespace engine
