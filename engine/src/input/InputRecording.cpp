// Writing and defensively reading replay files.
#include "engine/input/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace engine {
namespace {
using Json = nlohmann::json;
constexpr float kMaxCoordinate = 1.0e6f;
constexpr float kMaxScreenPixels = 65536.0f;
constexpr double kMaxFrameSeconds = 1.0;
constexpr size_t kMaxSceneName = 256;
// The deepest value written here is a pad's stick: record, pads list, pad, stick, which makes four
// levels.
constexpr size_t kMaxNesting = 8;

// Raised inside the parser only and caught at its top: a message for the log.
struct Bad {
    std::string reason;
};

// An empty set writes no field at all, which keysFromJson() reads back as an empty set. Keys are
// stored by name, so a recording does not depend on their numbers in the enum.
void keysToJson(Json& line, const char* field, const std::bitset<kKeyCount>& bits) {
    if (bits.none()) return;
    Json names = Json::array();
    for (int i = 0; i < kKeyCount; ++i)
        if (bits.test(static_cast<size_t>(i))) names.push_back(std::string(keyName(static_cast<Key>(i))));
    line[field] = std::move(names);
}

std::bitset<kKeyCount> keysFromJson(const Json& line, const char* field) {
    std::bitset<kKeyCount> bits;
    auto it = line.find(field);
    if (it == line.end()) return bits;
    if (!it->is_array() || it->size() > static_cast<size_t>(kKeyCount))
        throw Bad{std::string("\"") + field + "\" must be a list of at most " + std::to_string(kKeyCount) +
                  " key names"};
    for (const Json& name : *it) {
        // An entry that is not a string takes the same path as an unknown name. A key listed twice
        // just sets the same bit again.
        auto key = name.is_string() ? keyByName(name.get<std::string>()) : std::nullopt;
        if (!key) throw Bad{std::string("\"") + field + "\" holds an unknown key " + name.dump()};
        bits.set(static_cast<size_t>(*key));
    }
    return bits;
}

// The limit holds on both sides and is inclusive: with 1, values from -1 to 1 pass. The test for
// finite values is needed because a NaN compares false with any limit and would slip through.
float coordinate(const Json& v, const char* what, float limit) {
    if (!v.is_number()) throw Bad{std::string(what) + " must be a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) throw Bad{std::string(what) + " is out of range"};
    return static_cast<float>(d);
}

Vec2 pairOf(const Json& line, const char* field, float limit) {
    // at() throws a JSON exception when the field is absent, so callers test for it first.
    const Json& v = line.at(field);
    if (!v.is_array() || v.size() != 2) throw Bad{std::string("\"") + field + "\" must be [x, y]"};
    return {coordinate(v[0], field, limit), coordinate(v[1], field, limit)};
}

// An absent flag means false, matching frameLine(), which writes a flag only when it is true.
bool flag(const Json& line, const char* field) {
    auto it = line.find(field);
    if (it == line.end()) return false;
    if (!it->is_boolean()) throw Bad{std::string("\"") + field + "\" must be true or false"};
    return it->get<bool>();
}

// Reads back what hashHex() writes. Each digit shifts the value by four bits and fills the gap, so
// a string ending in "ff" after zeros goes from 15 to 15 * 16 + 15 = 255. Sixteen digits fill the
// 64 bits exactly, so nothing is shifted out.
uint64_t hashFrom(const Json& v, const char* field) {
    if (!v.is_string() || v.get<std::string>().size() != 16)
        throw Bad{std::string("\"") + field + "\" must be 16 hex digits"};
    uint64_t h = 0;
    for (char c : v.get<std::string>()) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) throw Bad{std::string("\"") + field + "\" must be 16 hex digits"};
        h = (h << 4) | static_cast<uint64_t>(digit);
    }
    return h;
}

// The JSON library marks only non-negative integers as unsigned, so -1, 1.5 and even 1.0 are
// refused. So is null, which callers pass in place of an absent field.
uint64_t unsignedFrom(const Json& v, const char* field) {
    if (!v.is_number_unsigned()) throw Bad{std::string("\"") + field + "\" must be a whole number"};
    return v.get<uint64_t>();
}

Json parseLine(std::string_view text) {
    if (text.size() > InputRecording::kMaxLineBytes) throw Bad{"line longer than 64 KiB"};
    // Deep nesting is refused before the JSON parser sees the line.
    if (jsonNestingDepth(text, kMaxNesting) > kMaxNesting) throw Bad{"nested too deeply"};
    // Parsing with exceptions turned off gives a discarded value on bad text, which is turned into
    // a Bad message below.
    Json line = Json::parse(text.begin(), text.end(), nullptr, false);
    if (line.is_discarded()) throw Bad{"not valid JSON (truncated or corrupt)"};
    if (!line.is_object()) throw Bad{"expected an object"};
    return line;
}

void readHeader(const Json& line, InputRecording& out) {
    auto version = line.find("replay");
    if (version == line.end() || !version->is_number_integer() ||
        version->get<int64_t>() < InputRecording::kOldestVersion ||
        version->get<int64_t>() > InputRecording::kFormatVersion)
        throw Bad{"not a replay file of version 1 or 2"};
    // An absent seed becomes null here and is then refused, so the seed is required.
    out.seed = unsignedFrom(line.value("seed", Json()), "seed");
    const Json& scene = line.value("scene", Json());
    if (!scene.is_string() || scene.get<std::string>().empty() ||
        scene.get<std::string>().size() > kMaxSceneName)
        throw Bad{"\"scene\" must be a scene name"};
    const std::string name = scene.get<std::string>();
    // Path separators and ".." are refused, so the scene stays a bare name and cannot lead to
    // another folder. A name such as "a..b" is refused too.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        throw Bad{"\"scene\" must be a plain name"};
    out.scene = name;
    // The default is written as unsigned on purpose: a plain 1 would be stored as a signed number,
    // and unsignedFrom() would refuse it.
    const uint64_t every = unsignedFrom(line.value("hashEvery", Json(1u)), "hashEvery");
    if (every < 1 || every > static_cast<uint64_t>(InputRecording::kMaxHashEvery))
        throw Bad{"\"hashEvery\" must be from 1 to 100000"};
    out.hashEvery = static_cast<int>(every);
}

uint32_t buttonMask(const Json& pad, const char* field) {
    auto it = pad.find(field);
    if (it == pad.end()) return 0;
    const uint64_t mask = unsignedFrom(*it, field);
    // Bit n stands for button n, so the first refused mask is the one with just the bit after the
    // last button set. The comparison is made in 64 bits, before the value is narrowed.
    if (mask >= (uint64_t{1} << kJoystickButtonCount))
        throw Bad{std::string("pad \"") + field + "\" holds a button past " +
                  std::to_string(kJoystickButtonCount - 1)};
    return static_cast<uint32_t>(mask);
}

uint8_t dpadFrom(const Json& line) {
    const uint64_t d = unsignedFrom(line.at("dpad"), "dpad");
    // The pad directions take four bits, so 15 is all of them set; the check also makes the
    // narrowing to 8 bits lossless.
    if (d > 15) throw Bad{"\"dpad\" must be from 0 to 15"};
    return static_cast<uint8_t>(d);
}

PadFrames padsFrom(const Json& list) {
    if (!list.is_array() || list.size() > static_cast<size_t>(kMaxPads))
        throw Bad{"\"pads\" must be a list of at most " + std::to_string(kMaxPads)};
    // The position in the list is the pad number. Pads past the end of a short list keep their
    // default state.
    PadFrames pads{};
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.is_object()) throw Bad{"a pad must be an object"};
        PadFrame& pad = pads[i];
        pad.held = buttonMask(entry, "held");
        pad.down = buttonMask(entry, "down");
        pad.up = buttonMask(entry, "up");
        if (entry.contains("stick")) pad.stick = pairOf(entry, "stick", 1.0f);
        if (entry.contains("dpad")) pad.dpad = dpadFrom(entry);
        pad.connected = flag(entry, "connected");
    }
    return pads;
}

Json padsToJson(const PadFrames& pads) {
    // Unused pads are dropped from the end only. An unused pad before a used one is written as an
    // empty object to keep the numbering: if just pad 1 is active, the list is [{}, {...}].
    size_t used = pads.size();
    while (used > 0 && pads[used - 1] == PadFrame{}) --used;
    Json list = Json::array();
    for (size_t i = 0; i < used; ++i) {
        const PadFrame& pad = pads[i];
        Json entry = Json::object();
        if (pad.held) entry["held"] = pad.held;
        if (pad.down) entry["down"] = pad.down;
        if (pad.up) entry["up"] = pad.up;
        if (pad.stick != Vec2(0.0f)) entry["stick"] = {pad.stick.x, pad.stick.y};
        if (pad.dpad) entry["dpad"] = pad.dpad;
        if (pad.connected) entry["connected"] = true;
        list.push_back(std::move(entry));
    }
    return list;
}

// Builds one frame from its line. Fields left out keep their defaults, except `frame` and `dt`,
// which are required.
RecordedFrame readFrame(const Json& line, uint64_t expected) {
    RecordedFrame f;
    f.frame = unsignedFrom(line.value("frame", Json()), "frame");
    // Frame numbers must run without gaps, so a lost, repeated or swapped line is caught where it
    // happens.
    if (f.frame != expected)
        throw Bad{"expected frame " + std::to_string(expected) + ", found " + std::to_string(f.frame)};
    // value() returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the function.
    const Json& dt = line.value("dt", Json());
    if (!dt.is_number() || !std::isfinite(dt.get<double>()) || dt.get<double>() < 0.0 ||
        dt.get<double>() > kMaxFrameSeconds)
        throw Bad{"\"dt\" must be seconds from 0 to 1"};
    f.dt = dt.get<double>();
    InputFrame& in = f.input;
    in.held = keysFromJson(line, "held");
    in.down = keysFromJson(line, "down");
    in.up = keysFromJson(line, "up");
    if (line.contains("stick")) in.stick = pairOf(line, "stick", 1.0f);
    if (line.contains("dpad")) in.dpad = dpadFrom(line);
    if (line.contains("pointer")) {
        // The presence of the field carries the information: frameLine() writes a pointer only
        // when there is a mouse.
        in.mousePresent = true;
        in.pointer = pairOf(line, "pointer", kMaxCoordinate);
    }
    if (auto t = line.find("touches"); t != line.end()) {
        if (!t->is_array() || t->size() > InputRecording::kMaxTouches)
            throw Bad{"\"touches\" must be a list of at most 16"};
        for (const Json& touch : *t) {
            if (!touch.is_array() || touch.size() != 4) throw Bad{"a touch must be [id, x, y, flags]"};
            const uint64_t id = unsignedFrom(touch[0], "touch id");
            // Bit 0 says the touch began in this frame and bit 1 that it ended, so 3 is a touch
            // that did both.
            const uint64_t flags = unsignedFrom(touch[3], "touch flags");
            if (id > 255 || flags > 3) throw Bad{"a touch id must be 0-255 and its flags 0-3"};
            in.touches.push_back({static_cast<int>(id),
                                  {coordinate(touch[1], "touch x", kMaxCoordinate),
                                   coordinate(touch[2], "touch y", kMaxCoordinate)},
                                  (flags & 1u) != 0,
                                  (flags & 2u) != 0});
        }
    }
    in.touchScreen = flag(line, "touchScreen");
    in.joypadConnected = flag(line, "joypad");
    const auto pads = line.find("pads");
    // Has to come after the merged keys, stick, dpad and joypad flag are read, because without a
    // pad list they are copied to the first pad.
    in.pads = pads != line.end() ? padsFrom(*pads) : padsFromMerged(in);
    if (auto h = line.find("hash"); h != line.end()) f.hash = hashFrom(*h, "hash");
    if (line.contains("screen")) {
        const Vec2 size = pairOf(line, "screen", kMaxScreenPixels);
        // pairOf() limits the size from above but lets zero and negative numbers through, so the
        // lower bound is tested here.
        if (size.x < 1.0f || size.y < 1.0f) throw Bad{"\"screen\" must be [width, height] in pixels"};
        f.screen = size;
    }
    return f;
}

void fail(const std::string& file, const std::string& where, const std::string& reason) {
    Log::error("replay " + file + ": " + where + ": " + reason);
}
}  // namespace

// Always gives 16 digits with leading zeros, the one length hashFrom() accepts.
std::string hashHex(uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

std::optional<InputRecording> InputRecording::load(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        fail(path, "file", "cannot be read");
        return std::nullopt;
    }
    // The size is tested before the file is read, so an oversized one is not brought into memory.
    if (size > kMaxFileBytes) {
        fail(path, "file", "larger than 256 MiB");
        return std::nullopt;
    }
    std::string text;
    if (!Assets::readFile(path, text)) {
        fail(path, "file", "cannot be read");
        return std::nullopt;
    }
    return parse(text, path);
}

// Reads one JSON object per line: a header, the frames, then an end record. The result is all or
// nothing: the first problem stops the reading, is logged with the record it was found in, and
// yields no recording. `where` names the record being read, so it is moved on after each one.
std::optional<InputRecording> InputRecording::parse(std::string_view text, const std::string& file) {
    InputRecording out;
    std::string where = "header";
    try {
        size_t pos = 0;
        bool headerRead = false;
        bool ended = false;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view lineText = text.substr(pos, end - pos);
            // For a last line without a newline this goes one past the text, which ends the loop.
            pos = end + 1;
            // Accepts files whose lines end in a carriage return and a newline.
            if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
            if (lineText.empty()) continue;
            // Tested before the line is parsed, so anything but blank lines after the end record
            // is refused, whatever it holds.
            if (ended) throw Bad{"data after the end record"};
            const Json line = parseLine(lineText);
            if (!headerRead) {
                readHeader(line, out);
                headerRead = true;
                where = "frame 1";
                continue;
            }
            if (flag(line, "end")) {
                where = "end record";
                const uint64_t frames = unsignedFrom(line.value("frames", Json()), "frames");
                // The frame count of the end record is compared with the frames read, so a file
                // that lost its last frame lines but kept its end is refused.
                if (frames != out.frames.size())
                    throw Bad{"says " + std::to_string(frames) + " frames, the file holds " +
                              std::to_string(out.frames.size())};
                out.finalHash = hashFrom(line.value("finalHash", Json()), "finalHash");
                ended = true;
                continue;
            }
            // Tested before the frame is read, so the list cannot grow past the limit.
            if (out.frames.size() >= kMaxFrames) throw Bad{"more than 1000000 frames"};
            // Frames count from 1: with two already stored, the next must be number 3.
            out.frames.push_back(readFrame(line, out.frames.size() + 1));
            where = "frame " + std::to_string(out.frames.size() + 1);
        }
        if (!headerRead) throw Bad{"the file is empty"};
        // A recording cut off between two lines has no broken line to show for it; the absent end
        // record is what gives it away.
        if (!ended) {
            where = "frame " + std::to_string(out.frames.size() + 1);
            throw Bad{"truncated: the file ends without its end record"};
        }
    } catch (const Bad& bad) {
        fail(file, where, bad.reason);
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Covers access errors of the JSON library that the explicit checks did not turn into a
        // Bad, so they do not leave this function either.
        fail(file, where, std::string("malformed record (") + e.what() + ")");
        return std::nullopt;
    }
    return out;
}

// The version written is the current one, even if the recording was loaded from an older file. The
// library turns a list of pairs that each start with a string into an object.
std::string InputRecording::headerLine() const {
    Json line = {{"replay", kFormatVersion}, {"seed", seed}, {"scene", scene}, {"hashEvery", hashEvery}};
    return line.dump();
}

// The counterpart of readFrame(): a field at its default is left out to keep lines short, and a
// new one has to be added in both places.
std::string InputRecording::frameLine(const RecordedFrame& f) {
    Json line = Json::object();
    line["frame"] = f.frame;
    line["dt"] = f.dt;
    const InputFrame& in = f.input;
    keysToJson(line, "held", in.held);
    keysToJson(line, "down", in.down);
    keysToJson(line, "up", in.up);
    if (in.stick != Vec2(0.0f)) line["stick"] = {in.stick.x, in.stick.y};
    if (in.dpad) line["dpad"] = in.dpad;
    if (in.mousePresent) line["pointer"] = {in.pointer.x, in.pointer.y};
    if (!in.touches.empty()) {
        Json touches = Json::array();
        for (const TouchSample& t : in.touches)
            touches.push_back({t.id, t.position.x, t.position.y, (t.began ? 1 : 0) | (t.ended ? 2 : 0)});
        line["touches"] = std::move(touches);
    }
    if (in.touchScreen) line["touchScreen"] = true;
    if (in.joypadConnected) line["joypad"] = true;
    // The pad list is written only when it says more than the merged input. If it equals what
    // padsFromMerged() gives, readFrame() rebuilds it the same way.
    if (in.pads != padsFromMerged(in)) line["pads"] = padsToJson(in.pads);
    if (f.hash) line["hash"] = hashHex(*f.hash);
    if (f.screen) line["screen"] = {f.screen->x, f.screen->y};
    return line.dump();
}

std::string InputRecording::endLine(uint64_t frames, uint64_t finalHash) {
    return Json{{"end", true}, {"frames", frames}, {"finalHash", hashHex(finalHash)}}.dump();
}

// Produces the same layout as RecordingWriter: header, frames, end record, each on its own line.
std::string InputRecording::toText() const {
    std::string text = headerLine() + "\n";
    for (const RecordedFrame& f : frames) text += frameLine(f) + "\n";
    text += endLine(frames.size(), finalHash) + "\n";
    return text;
}

bool RecordingWriter::open(const std::string& path, const InputRecording& header) {
    // Reset for each file, because the count ends up in the end record.
    frames_ = 0;
    if (!out_.open(path)) return false;
    return out_.write(header.headerLine() + "\n");
}

bool RecordingWriter::write(const RecordedFrame& frame) {
    if (!out_.isOpen() || full()) return false;
    // The frame is counted only after its line was accepted, so a failed write does not raise the
    // number that parse() will compare.
    if (!out_.write(InputRecording::frameLine(frame) + "\n")) return false;
    ++frames_;
    return true;
}

// Closing is what completes the file: it adds the end record with the frame count and final hash,
// and parse() refuses a recording without one.
bool RecordingWriter::close(uint64_t finalHash) {
    if (!out_.isOpen()) return false;
    out_.write(InputRecording::endLine(frames_, finalHash) + "\n");
    return out_.close();
}

}  // namespace engine
