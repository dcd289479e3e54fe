/*
 * Turns UTF-8 text into RGBA bitmaps through SDL_ttf, keeping one open handle per font file and
 * pixel size in two maps. render() hands the whole text to the main font unless some character is
 * found only in the fallback; then each line goes through renderLine(), which splits it into runs
 * of one font and joins their bitmaps. The find functions only locate files, and open() and
 * setFallback() prove that a file really is a font. A Font must be destroyed before TTF_Quit,
 * since its destructor closes the handles.
 */
#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Log.h"

namespace platform {

namespace {
// Sizes are clamped so that a wild font size cannot ask FreeType for a huge bitmap.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

// Takes over s and frees it on every path. Null gives an empty bitmap, so the result of a failed
// render can be passed straight in.
TextBitmap fromSurface(SDL_Surface* s) {
    TextBitmap out;
    if (!s) return out;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // RGBA bytes
    SDL_FreeSurface(s);
    if (!conv) return out;
    out.width = conv->w;
    out.height = conv->h;
    out.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // SDL may pad its rows, so pitch can exceed width * 4, while the output is packed tightly;
        // one copy of the whole block would slant the picture.
        const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
        std::copy(row, row + conv->w * 4, out.rgba.begin() + static_cast<long>(y) * conv->w * 4);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

// The next code point of UTF-8 at i, moving i past it; a stray byte is taken as itself.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = b;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. For
    // E2 82 AC extra is 2 and c starts at 2; 82 makes it 0x82, AC makes it 0x20AC, and i moves on
    // by 3.
    if (b >= 0xF0 && b < 0xF8) {
        extra = 3;
        c = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        c = b & 0x1F;
    }
    // Bytes from F8 up fell into the two-extra branch above and are turned away here, as is a
    // sequence cut short by the end of the text. Moving i by one byte keeps the callers' loops
    // advancing.
    if (b >= 0xF8 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

TextBitmap renderWith(TTF_Font* f, const std::string& text) {
    // Empty text is an ordinary case and returns without the log line of a failure.
    if (!f || text.empty()) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        engine::log(std::string("text: cannot render a string: ") + TTF_GetError());
        return {};
    }
    return fromSurface(s);
}

// Copies b into out with its top-left corner at (x, y), clipped.
void blit(const TextBitmap& b, TextBitmap& out, int x, int y) {
    for (int row = 0; row < b.height; ++row) {
        const int oy = y + row;
        if (oy < 0 || oy >= out.height) continue;
        for (int col = 0; col < b.width; ++col) {
            const int ox = x + col;
            if (ox < 0 || ox >= out.width) continue;
            const size_t from = (static_cast<size_t>(row) * b.width + col) * 4;
            const size_t to = (static_cast<size_t>(oy) * out.width + ox) * 4;
            // Where bitmaps overlap, the pixel with more coverage wins, so the transparent margin
            // of one line does not wipe out the strokes of the line above. On equal alpha the
            // later bitmap wins.
            if (b.rgba[from + 3] >= out.rgba[to + 3])
                std::copy_n(b.rgba.begin() + static_cast<long>(from), 4,
                            out.rgba.begin() + static_cast<long>(to));
        }
    }
}

std::optional<std::filesystem::path> firstFile(const std::vector<std::filesystem::path>& paths) {
    for (const auto& c : paths) {
        // With the error_code overload a folder that cannot be read counts as no file instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> Font::find(std::vector<std::string>* searched) {
    std::vector<std::filesystem::path> candidates;
    // A DEVOUR_FONT that names no regular file is passed over and the search goes on, unlike
    // DEVOUR_FALLBACK_FONT, which ends it.
    if (const char* env = std::getenv("DEVOUR_FONT"); env && *env) candidates.emplace_back(env);
    // SDL hands over a string the caller must free; dir holds its own copy, so it can go at once.
    // Null just leaves out the places beside the program.
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        candidates.push_back(dir / "../share/fonts/truetype/wqy" / kFileName);
        candidates.push_back(dir / "../share/devour/fonts" / kFileName);
    }
    for (const char* sys : {"/usr/share/fonts/truetype/wqy", "/usr/local/share/fonts/truetype/wqy",
                            "/usr/share/fonts/wqy-microhei", "/usr/local/share/fonts"})
        candidates.push_back(std::filesystem::path(sys) / kFileName);
    for (const auto& c : candidates) {
        // Noted before the test, so on success the list ends with the file that was found.
        if (searched) searched->push_back(c.string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}

std::string Font::missingMessage(const std::vector<std::string>& searched) {
    std::string msg =
        "no font found: install the package fonts-wqy-microhei, or set DEVOUR_FONT "
        "to a .ttf/.ttc file (looked at:";
    for (const auto& s : searched)
        msg += " " + s;
    return msg + ")";
}

std::optional<std::filesystem::path> Font::findFallback() {
    // Set but empty switches the fallback off. Any other value is returned untested, so a wrong
    // path shows only when setFallback() fails to open it, and the usual folders are not tried
    // instead.
    if (const char* env = std::getenv("DEVOUR_FALLBACK_FONT")) {
        if (!*env) return std::nullopt;
        return std::filesystem::path(env);
    }
    std::vector<std::filesystem::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        candidates.push_back(dir / "../share/fonts/truetype/ancient-scripts" / kFallbackFileName);
        candidates.push_back(dir / "../share/devour/fonts" / kFallbackFileName);
    }
    for (const char* sys : {"/usr/share/fonts/truetype/ancient-scripts",
                            "/usr/local/share/fonts/truetype/ancient-scripts",
                            "/usr/share/fonts/TTF", "/usr/local/share/fonts"})
        candidates.push_back(std::filesystem::path(sys) / kFallbackFileName);
    return firstFile(candidates);
}

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, std::string& error,
                                 bool withFallback) {
    // Opening at one size proves the file is a usable font; the handle is then kept as the cache
    // entry for 32 rather than opened twice.
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 32);
    if (!probe) {
        error = "cannot open the font " + file.string() + ": " + TTF_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Font> font(new Font(file));
    font->mSizes[32] = probe;
    if (withFallback) {
        std::string why;
        if (const auto fallback = findFallback()) {
            // A fallback that fails to open is only logged; the main font is still returned.
            if (!font->setFallback(*fallback, why)) engine::log("text: " + why);
        } else {
            engine::log(std::string("text: no fallback font (install ") + kFallbackPackage +
                        " or set DEVOUR_FALLBACK_FONT); characters the main font lacks show "
                        "as it draws them");
        }
    }
    return font;
}

bool Font::setFallback(const std::filesystem::path& file, std::string& error) {
    // The cache is keyed by size alone, so a handle left from the old file would go on being
    // served for the new one.
    for (auto& [size, f] : mFallbackSizes)
        TTF_CloseFont(f);
    mFallbackSizes.clear();
    mFallbackFile.clear();
    if (file.empty()) return true;
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 32);
    if (!probe) {
        error = "cannot open the fallback font " + file.string() + ": " + TTF_GetError() +
                "; characters the main font lacks show as it draws them";
        return false;
    }
    mFallbackFile = file;
    mFallbackSizes[32] = probe;
    return true;
}

Font::~Font() {
    for (auto& [size, f] : mSizes)
        TTF_CloseFont(f);
    for (auto& [size, f] : mFallbackSizes)
        TTF_CloseFont(f);
}

TTF_Font* Font::fallbackAtSize(int pixelSize) {
    if (mFallbackFile.empty()) return nullptr;
    // Clamped before the lookup, so requests for 600 and 900 share the one entry for 512.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto it = mFallbackSizes.find(pixelSize);
    if (it != mFallbackSizes.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(mFallbackFile.c_str(), pixelSize);
    // A failed open is neither cached nor logged; callers treat null as having no fallback, and
    // the next request tries again.
    if (!f) return nullptr;
    mFallbackSizes[pixelSize] = f;
    return f;
}

bool Font::provides(char32_t codePoint, int pixelSize) {
    TTF_Font* main = atSize(pixelSize);
    if (main && TTF_GlyphIsProvided32(main, static_cast<Uint32>(codePoint))) return true;
    TTF_Font* fallback = fallbackAtSize(pixelSize);
    return fallback && TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(codePoint));
}

TextBitmap Font::renderLine(std::string_view utf8, TTF_Font* main, TTF_Font* fallback) {
    // Runs of one font each: the main font wherever it has the glyph (or neither has it).
    struct Piece {
        bool fallback;
        std::string text;
    };
    std::vector<Piece> pieces;
    // Neighbouring characters with the same font share a piece: two letters, an emoji only the
    // fallback has and another letter make three. The original bytes are appended, not the decoded
    // value, so malformed input reaches SDL_ttf unchanged.
    for (size_t i = 0; i < utf8.size();) {
        const size_t from = i;
        const char32_t c = nextCodePoint(utf8, i);
        const bool useFallback = fallback && !TTF_GlyphIsProvided32(main, c) &&
                                 TTF_GlyphIsProvided32(fallback, c);
        if (pieces.empty() || pieces.back().fallback != useFallback)
            pieces.push_back(Piece{useFallback, {}});
        pieces.back().text.append(utf8.substr(from, i - from));
    }
    // A line wholly in the main font needs no joining. An empty line has no pieces and goes on to
    // the zero width return below, so fallback must not be null here; render() sees to that.
    if (pieces.size() == 1 && !pieces.front().fallback)
        return renderWith(main, pieces.front().text);
    const int ascentMain = TTF_FontAscent(main), ascentFallback = TTF_FontAscent(fallback);
    const int ascent = std::max(ascentMain, ascentFallback);
    // SDL_ttf gives descent as a negative number, hence the signs. With ascents 30 and 35 and
    // descents -8 and -6 the line is 35 + 8 = 43 high.
    const int descent = std::max(-TTF_FontDescent(main), -TTF_FontDescent(fallback));
    std::vector<TextBitmap> parts;
    int width = 0;
    for (const Piece& p : pieces) {
        parts.push_back(renderWith(p.fallback ? fallback : main, p.text));
        width += parts.back().width;
    }
    TextBitmap out;
    out.width = width;
    out.height = std::max(ascent + descent, 1);
    // Reached when there were no pieces or none of them could be rendered.
    if (width <= 0) return {};
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    int x = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        // Lowers the font with the smaller ascent so that the baselines meet: with ascents 30
        // (main) and 35 (fallback), main pieces start at row 5 and fallback pieces at row 0.
        const int top = ascent - (pieces[k].fallback ? ascentFallback : ascentMain);
        blit(parts[k], out, x, top);
        x += parts[k].width;
    }
    return out;
}

TTF_Font* Font::atSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto it = mSizes.find(pixelSize);
    if (it != mSizes.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(mFile.c_str(), pixelSize);
    // Not cached, so each later request at this size tries again and logs again.
    if (!f) {
        engine::log("text: cannot open " + mFile.string() + " at size " +
                    std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    mSizes[pixelSize] = f;
    return f;
}

TextBitmap Font::render(std::string_view utf8, int pixelSize) {
    TTF_Font* f = atSize(pixelSize);
    if (!f || utf8.empty()) return {};
    if (TTF_Font* fallback = fallbackAtSize(pixelSize)) {
        bool needed = false;
        for (size_t i = 0; i < utf8.size() && !needed;) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            // ASCII is skipped without asking either font, so plain text pays for no glyph lookups
            // and cannot bring in the slower path by itself.
            if (b < 0x80) {
                ++i;
                continue;
            }
            const char32_t c = nextCodePoint(utf8, i);
            needed = !TTF_GlyphIsProvided32(f, c) && TTF_GlyphIsProvided32(fallback, c);
        }
        if (needed) {
            // Line by line, stacked a line skip apart, left-aligned as SDL_ttf wraps them.
            std::vector<TextBitmap> lines;
            int width = 0;
            // Text ending in a newline yields a last empty line: for "a\n" start becomes 2, the
            // size of the text, which substr still accepts. Its empty bitmap keeps its place in
            // lines, so the stacking by index stays right.
            for (size_t start = 0;;) {
                const size_t end = utf8.find('\n', start);
                const std::string_view line =
                    utf8.substr(start, end == std::string_view::npos ? end : end - start);
                lines.push_back(renderLine(line, f, fallback));
                width = std::max(width, lines.back().width);
                if (end == std::string_view::npos) break;
                start = end + 1;
            }
            if (lines.size() == 1) return std::move(lines.front());
            const int skip = TTF_FontLineSkip(f);
            TextBitmap out;
            out.width = std::max(width, 1);
            // The last line counts for at least the font's height, so an empty one keeps its room.
            // Three lines with skip 40, the last bitmap 38 high and font height 42, give 80 + 42 =
            // 122.
            out.height = skip * static_cast<int>(lines.size() - 1) +
                         std::max(lines.back().height, TTF_FontHeight(f));
            out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
            for (size_t k = 0; k < lines.size(); ++k)
                blit(lines[k], out, 0, skip * static_cast<int>(k));
            return out;
        }
    }
    // A string_view need not end in a zero byte, which the C calls below rely on.
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break only at newlines.
    SDL_Surface* s = text.find('\n') == std::string::npos
                         ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                         : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    if (!s) {
        engine::log(std::string("text: cannot render a string: ") + TTF_GetError());
        return {};
    }
    return fromSurface(s);
}

int Font::lineSkip(int pixelSize) {
    TTF_Font* f = atSize(pixelSize);
    // If the size cannot be opened, the requested size stands in, so callers still get a usable
    // spacing.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

bool Font::glyph(std::uint16_t codePoint, int pixelSize, TextBitmap& out, int& advance) {
    TTF_Font* f = atSize(pixelSize);
    // The fallback is not consulted here, so a character only it has returns false.
    if (!f || !TTF_GlyphIsProvided(f, codePoint)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics(f, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    // SDL_ttf expects a zero-terminated UTF-16 string, even for one character.
    const Uint16 text[2] = {codePoint, 0};
    out = fromSurface(TTF_RenderUNICODE_Blended(f, text, SDL_Color{255, 255, 255, 255}));
    return out.width > 0;
}

}  // namespace platform
