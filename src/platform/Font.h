#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// White text with its coverage in alpha, rows top to bottom; the renderer tints it.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The game's font (WenQuanYi Micro Hei covers Chinese and Latin) at any pixel size, with a
// fallback font (Symbola: emoji and symbols) for the characters it lacks, so that a name is
// drawn as it was typed rather than as empty boxes.
class Font final {
  public:
    static constexpr const char* kFileName = "wqy-microhei.ttc";
    static constexpr const char* kFallbackFileName = "Symbola_hint.ttf";
    static constexpr const char* kFallbackPackage = "fonts-symbola";

    // $DEVOUR_FONT, then the install prefix beside the program, then the system font folders.
    // Empty when none exists; searched lists the places looked at.
    static std::optional<std::filesystem::path> find(std::vector<std::string>* searched = nullptr);
    // The message for a missing font, naming the package and the setting.
    static std::string missingMessage(const std::vector<std::string>& searched);

    // The fallback: $DEVOUR_FALLBACK_FONT (empty: none), then beside the program, then the
    // system font folders. Empty when none exists.
    static std::optional<std::filesystem::path> findFallback();

    // Null with error set when the file cannot be opened as a font. Needs TTF_Init. With
    // withFallback it also takes the fallback font; without one it logs a line and draws every
    // character with the main font, as before.
    static std::unique_ptr<Font> open(const std::filesystem::path& file, std::string& error,
                                      bool withFallback = true);
    // Takes this font as the fallback (empty path: none); false with error when it cannot be
    // opened, and the fallback is then none.
    bool setFallback(const std::filesystem::path& file, std::string& error);
    bool hasFallback() const { return !mFallbackFile.empty(); }
    // Whether the main font, else the fallback, has a glyph for the code point.
    bool provides(char32_t codePoint, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // UTF-8, lines split at '\n'. Empty text or a render failure: an empty bitmap.
    TextBitmap render(std::string_view utf8, int pixelSize);
    // Distance between two lines at a pixel size.
    int lineSkip(int pixelSize);
    // Advance and bitmap of one code point (for the digit atlas); false when it has no glyph.
    bool glyph(std::uint16_t codePoint, int pixelSize, TextBitmap& out, int& advance);

    const std::filesystem::path& file() const { return mFile; }

  private:
    explicit Font(std::filesystem::path file) : mFile(std::move(file)) {}
    TTF_Font* atSize(int pixelSize);
    TTF_Font* fallbackAtSize(int pixelSize);
    // One line, its runs of characters the main font lacks drawn with the fallback, on the
    // main font's baseline.
    TextBitmap renderLine(std::string_view utf8, TTF_Font* main, TTF_Font* fallback);

    std::filesystem::path mFile;
    std::map<int, TTF_Font*> mSizes;
    std::filesystem::path mFallbackFile;
    std::map<int, TTF_Font*> mFallbackSizes;
};

}  // namespace platform
