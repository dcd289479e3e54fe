/*
 * Turns numbers, texts and the current time into strings. formatComposite() scans a pattern once,
 * copies literal text and hands each item to the matching FormatArg, which applies the specifier
 * or falls back to toDecimal(). Malformed items are logged and copied as written. Number
 * conversion goes through to_chars-style calls, so the decimal point does not depend on the
 * locale.
 */
#include "engine/Format.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "engine/CharConv.h"
#include "engine/Log.h"

namespace engine {

std::string toDecimal(std::int64_t value) {
    return std::to_string(value);
}

std::string toDecimal(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero lies below the plain range, so without this line it would come out in exponent form as
    // 0E+00.
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    const float a = std::abs(value);
    // Plain digits in the usual range, exponent form beyond it (the way most runtimes print).
    const bool plain = a >= 1e-5f && a < 1e15f;
    auto [end, ec] =
        plain ? toChars(buf, buf + sizeof buf, value, std::chars_format::fixed)
              : toChars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // The conversion writes no terminating zero, so the text is bounded by end; on an error it is
    // empty.
    std::string s(buf, ec == std::errc() ? end : buf);
    if (!plain) {
        // 1e+20 -> 1E+20, 1.5e-07 -> 1.5E-07: the exponent has a sign and at least two digits.
        const auto e = s.find('e');
        if (e != std::string::npos) {
            std::string_view exp = std::string_view(s).substr(e + 1);
            const char sign = !exp.empty() && exp.front() == '-' ? '-' : '+';
            if (!exp.empty() && (exp.front() == '-' || exp.front() == '+')) exp.remove_prefix(1);
            std::string out(s, 0, e);
            out += 'E';
            out += sign;
            if (exp.size() < 2) out += '0';
            out += exp;
            return out;
        }
    }
    return s;
}

std::string FormatArg::format(std::string_view itemFormat) const {
    if (const auto* i = std::get_if<std::int64_t>(&mValue)) {
        if (!itemFormat.empty() && (itemFormat[0] == 'D' || itemFormat[0] == 'd')) {
            // Stays 0 when no number follows the letter, so a bare "D" pads nothing.
            int width = 0;
            std::from_chars(itemFormat.data() + 1, itemFormat.data() + itemFormat.size(), width);
            // The sign is taken off before padding so that the width counts digits only: -7 with
            // "D3" becomes "7", then "007", then "-007".
            std::string digits = std::to_string(*i < 0 ? -*i : *i);
            if (static_cast<int>(digits.size()) < width)
                digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
            return *i < 0 ? "-" + digits : digits;
        }
        if (!itemFormat.empty() && (itemFormat[0] == 'F' || itemFormat[0] == 'f')) {
            // Borrows the float branch, so 3 with "F1" gives "3.0".
            return FormatArg(static_cast<float>(*i)).format(itemFormat);
        }
        return toDecimal(*i);
    }
    if (const auto* f = std::get_if<float>(&mValue)) {
        // NaN and the infinities skip the fixed form and get their names from toDecimal(),
        // whatever the precision.
        if (!itemFormat.empty() && (itemFormat[0] == 'F' || itemFormat[0] == 'f') &&
            std::isfinite(*f)) {
            // Used for a bare "F", and also kept when what follows the letter is not a number.
            int precision = 2;
            if (itemFormat.size() > 1)
                std::from_chars(itemFormat.data() + 1, itemFormat.data() + itemFormat.size(),
                                precision);
            char buf[128];
            auto [end, ec] = toChars(buf, buf + sizeof buf, static_cast<double>(*f),
                                     std::chars_format::fixed, precision);
            // A result too long for the buffer gives an empty text, not a cut-off number.
            return std::string(buf, ec == std::errc() ? end : buf);
        }
        return toDecimal(*f);
    }
    // Texts ignore the specifier.
    return std::get<std::string>(mValue);
}

std::string formatComposite(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are checked before items, otherwise "{{" would be read as the start of
        // one. The extra step skips the second brace.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        // A single closing brace outside an item also lands here and is copied as it is.
        if (c != '{') {
            out += c;
            continue;
        }
        // The first closing brace ends the item, even if another follows: "{0}}}" with 5 gives "5"
        // and then a literal brace, "5}".
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            log("format: unclosed '{' in \"" + std::string(pattern) + "\"");
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view item = pattern.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        // Without a colon, substr() takes the whole item. "1:D2" splits into index "1" and
        // specifier "D2".
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        size_t index = 0;
        auto [p, ec] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be consumed, so "0x" or "0 " is refused as well as an empty,
        // negative or too large index.
        if (ec != std::errc() || p != indexText.data() + indexText.size() || index >= args.size()) {
            log("format: no argument for {" + std::string(item) + "} in \"" + std::string(pattern) +
                "\"");
            out.append(pattern.substr(i, close - i + 1));
        } else {
            out += args[index].format(itemFormat);
        }
        // Lands on the closing brace; the loop's own increment then moves past it.
        i = close;
    }
    return out;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // Fills the local tm, unlike gmtime(), which returns shared static storage.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace engine
