// Log sinks: standard error and any live captures.
#include "engine/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
// A line longer than this is cut: whatever a message quotes, it stays one readable line.
constexpr size_t kMaxLineLength = 1000;
// Characters of a name or value a message quotes.
constexpr size_t kMaxQuoted = 64;

// Keeps the first `at` characters and appends the full size, so a cut text ends up a little longer
// than `at`: 1500 characters cut at 1000 keep 1000 and gain "... (1500 characters)".
std::string cut(std::string text, size_t at) {
    if (text.size() <= at) return text;
    const size_t whole = text.size();
    text.resize(at);
    return text + "... (" + std::to_string(whole) + " characters)";
}

struct LogState {
    std::vector<LogCapture*> captures;
    int dataErrors = 0;
    int writeErrors = 0;
    // Includes data and write errors, as both are reported through error().
    int errors = 0;
    bool console = true;
    // Gates only the console copy of detail lines; captures get them regardless.
    bool details = false;
};
LogState& state() {
    static LogState s;
    return s;
}
void write(std::string line, bool toConsole = true) {
    auto& s = state();
    // With the console off nothing is printed, whatever toConsole says.
    if (s.console && toConsole) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto* c : s.captures) c->append(line);
}
}  // namespace

std::string quote(std::string_view text) {
    if (text.size() <= kMaxQuoted) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kMaxQuoted)) + "...\" (" + std::to_string(text.size()) +
           " characters)";
}

void Log::info(std::string_view message) {
    write(cut(std::string(message), kMaxLineLength));
}

void Log::detail(std::string_view message) {
    write(std::string(message), state().details);
}

void Log::error(std::string_view message) {
    ++state().errors;
    // The prefix is added before the cut, so it uses up part of the limit.
    write(cut("error: " + std::string(message), kMaxLineLength));
}

void Log::dataError(std::string_view file, std::string_view jsonPath, std::string_view reason) {
    ++state().dataErrors;
    std::string line(file);
    if (!jsonPath.empty()) line += ": " + std::string(jsonPath);
    line += ": " + std::string(reason);
    // Captures get the three parts uncut and ahead of the joined line, which error() then counts
    // and may shorten.
    for (auto* c : state().captures)
        c->appendDataError({std::string(file), std::string(jsonPath), std::string(reason)});
    error(line);
}

void Log::writeError(std::string_view file, std::string_view reason) {
    ++state().writeErrors;
    error(std::string(file) + ": cannot be written: " + std::string(reason));
}

int Log::dataErrorCount() {
    return state().dataErrors;
}

int Log::writeErrorCount() {
    return state().writeErrors;
}

int Log::errorCount() {
    return state().errors;
}

void Log::setConsole(bool on) {
    state().console = on;
}

void Log::setDetails(bool on) {
    state().details = on;
}

// Clears the counts only; the console and detail switches and the live captures stay as they are.
void Log::reset() {
    state().dataErrors = 0;
    state().writeErrors = 0;
    state().errors = 0;
}

LogCapture::LogCapture() {
    // The list holds this address, so a capture must stay where it was built until its destructor
    // takes it out.
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(state().captures, this);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
