// Plain one-line log messages: standard error by default, a capture sink for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A name or value in double quotes for a message, cut to a readable length: data may hold a name of
/// kilobytes, and echoing it whole would bury the message.
[[nodiscard]] std::string quote(std::string_view text);

/// One data error as logged: the file, the JSON path and the reason.
struct DataErrorRecord {
    std::string file;
    std::string jsonPath;
    std::string reason;
};

class Log {
public:
    /// Writes an informational line.
    static void info(std::string_view message);
    /// Writes a line for whoever looks into a problem (the graphics driver, a library's own messages):
    /// captures always get it, the console only while details are switched on.
    static void detail(std::string_view message);
    /// Writes an error line.
    static void error(std::string_view message);
    /// Writes an error about game data: "FILE: PATH: REASON", and counts it.
    static void dataError(std::string_view file, std::string_view jsonPath, std::string_view reason);
    /// Writes an error about a file the run could not write: "FILE: cannot be written: REASON", and
    /// counts it.
    static void writeError(std::string_view file, std::string_view reason);
    /// Data errors logged since start or the last reset.
    [[nodiscard]] static int dataErrorCount();
    /// Failed writes logged since start or the last reset.
    [[nodiscard]] static int writeErrorCount();
    /// Error lines of any kind (data and write errors included) since start or the last reset.
    [[nodiscard]] static int errorCount();
    /// Silences the console sink (captures still receive every line).
    static void setConsole(bool on);
    /// Shows detail lines on the console too (off by default).
    static void setDetails(bool on);
    /// Clears the error counts; the test world calls it between tests. Captures stay attached: each
    /// detaches itself when destroyed, and the test world's own is made before it resets.
    static void reset();
};

/// Collects every line logged while it lives, for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line so far, errors prefixed with "error: ".
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    /// The data errors among them, in parts.
    [[nodiscard]] const std::vector<DataErrorRecord>& dataErrors() const { return dataErrors_; }
    /// Whether some line contains `text`.
    [[nodiscard]] bool contains(std::string_view text) const;
    /// How many lines contain `text`.
    [[nodiscard]] int count(std::string_view text) const;
    /// Drops what was captured.
    void clear() {
        lines_.clear();
        dataErrors_.clear();
    }

    /// Appends a line (the log's sinks call this).
    void append(std::string line) { lines_.push_back(std::move(line)); }
    void appendDataError(DataErrorRecord record) { dataErrors_.push_back(std::move(record)); }

private:
    std::vector<std::string> lines_;
    std::vector<DataErrorRecord> dataErrors_;
};

}  // namespace engine
