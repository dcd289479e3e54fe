/*
 * Sends log lines to one process-wide sink, or to stderr while it is empty; captures swap theirs
 * in temporarily.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    // The view need not be null-terminated, so its length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

LogCapture::LogCapture() {
    mPrevious = setLogSink([this](std::string_view line) { mLines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or a destroyed one's sink is reinstalled.
    setLogSink(std::move(mPrevious));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : mLines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
