#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One argument of a composite format: a whole number, a single-precision number or a text.
class FormatArg {
  public:
    FormatArg(int v) : mValue(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : mValue(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : mValue(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : mValue(static_cast<std::int64_t>(v)) {}
    FormatArg(float v) : mValue(v) {}
    FormatArg(double v) : mValue(static_cast<float>(v)) {}
    FormatArg(const char* v) : mValue(std::string(v)) {}
    FormatArg(std::string v) : mValue(std::move(v)) {}
    FormatArg(std::string_view v) : mValue(std::string(v)) {}

    // Formats with a specifier such as "" (default), "D2" (at least two digits) or "F1".
    std::string format(std::string_view itemFormat) const;

  private:
    std::variant<std::int64_t, float, std::string> mValue;
};

// Composite formatting: "{0}", "{1:D2}", "{0:F2}"; "{{" and "}}" are literal braces. An index
// without an argument or a malformed item is left in the output as written (and logged), so a
// broken text never crashes the game.
std::string formatComposite(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string format(std::string_view pattern, Args&&... args) {
    return formatComposite(pattern, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

// The default decimal form: integers plainly; floats as the shortest text that reads back to
// the same float ("0.1", "2.5", "3", "1E+20", "NaN", "Infinity").
std::string toDecimal(std::int64_t value);
std::string toDecimal(float value);

// The time now in UTC as 20261231T235959Z: the suffix of what is kept aside, so that copies
// sort by age.
std::string utcStamp();

}  // namespace engine
