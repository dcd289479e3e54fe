/*
 * Checks, repairs, counts and cuts UTF-8 text held in byte strings. Validation and repair walk the
 * text through one decoder, which reports how many bytes to step over. Counting, cutting and
 * removing the last code point look only at whether a byte is a continuation byte, so they rely on
 * text that is already valid.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

namespace {

// Bytes of the well-formed sequence that starts at i; 0 when none does.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Here n counts the bytes after the lead, so i + n is the index of the last one.
    if (i + n >= text.size()) return 0;  // cut short
    for (std::size_t k = 1; k <= n; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(cc)) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point allowed for each count of trailing bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n + 1;
}

}  // namespace

bool isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repaired(std::string_view text, std::size_t* replaced) {
    std::string out;
    out.reserve(text.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++count;
            // Stepping one byte lets the next one be judged afresh: E2 82 41 yields two
            // replacements and then the letter A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    if (replaced) *replaced = count;
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    }
    return n;
}

std::string_view prefix(std::string_view text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // Tested at the start of a code point, so the nth one keeps its trailing bytes.
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

bool popBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t i = text.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i])))
        --i;
    text.erase(i);
    return true;
}

}  // namespace engine::utf8
