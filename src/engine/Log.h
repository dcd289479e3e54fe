#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one way anything writes to the log. Lines go to stderr unless a sink is installed.
void log(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// Replaces the sink (an empty sink restores stderr); returns the previous one.
LogSink setLogSink(LogSink sink);

// Collects log lines for the lifetime of the object (tests).
class LogCapture final {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return mLines; }
    bool contains(std::string_view fragment) const;
    void clear() { mLines.clear(); }

  private:
    std::vector<std::string> mLines;
    LogSink mPrevious;
};

}  // namespace engine
