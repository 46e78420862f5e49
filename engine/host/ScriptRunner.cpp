/*
 * Turns script text into a flat list of commands and plays that list against a Runtime. Parsing
 * unrolls repeat blocks and splices included files into the one list, so execution meets neither
 * and takes the commands in order. Paths are checked only for form while parsing; they are looked
 * up in the display tree when a command runs, because earlier commands and frames may have changed
 * it. Input commands post an event and drain the queue at once, while game time moves only through
 * `frames` and `profile`, which step the runtime and then call the frame hook.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>

#include "Runtime.h"
#include "engine/display/TextField.h"

namespace cz {

using Value = std::variant<double, bool, std::string>;

// A place given either as numbers (`x`, `y`) or, when `object` is set, as a path whose origin or
// centre is worked out at execution. Keeping the path lets the point follow an object that has
// moved since the script was parsed.
struct PointSpec {
    bool object = false;
    bool center = false;
    std::vector<std::string> path;
    double x = 0, y = 0;
};

// One parsed line. Which fields mean something depends on `op`; the rest keep their defaults. It
// must stay copyable and default constructible, since `repeat` copies commands and trims the list
// with resize.
struct ScriptRunner::Command {
    int line = 0;
    std::string source;  // the included file it comes from, or empty
    std::string op;
    // Frames, milliseconds, the moves of a drag, the first child of a trace or the frame limit of
    // until, by `op`.
    long long n = 0;
    long long last = -1;  // trace: the last child, or -1 for the container's last
    PointSpec p, q;
    std::string file;
    std::vector<std::string> path;
    std::string prop, cmp;
    Value value;
    int w = 0, h = 0;
};

namespace {

// Splits a line at white space, keeping a quoted stretch as one token, spaces and `#` included.
// There is no escape, so a quoted text cannot hold a quote. On failure it sets `error` and returns
// nothing; a blank or comment line also returns nothing but leaves `error` empty, which is how
// parse tells them apart.
std::vector<std::string> tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace((unsigned char)line[i])) {
            ++i;
            continue;
        }
        // Tested only where a token starts, so the index segment in `root.#2` is not cut off as a
        // comment.
        if (line[i] == '#') break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return {};
            }
            out.push_back(line.substr(i, end - i + 1));  // quotes kept: marks a text value
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !std::isspace((unsigned char)line[end])) ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// The whole text has to be a number: `12px` is refused because strtod stops early. strtod also
// accepts `inf` and `nan`, and returns infinity for `1e999`, hence the finite check.
std::optional<double> toNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number from 0 to 1e9, so `1e3` is taken as 1000 while `2.5` and `-1` are refused. The
// upper limit lets callers cast the result to int without overflow.
std::optional<long long> toCount(const std::string& s) {
    auto v = toNumber(s);
    if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e9) return std::nullopt;
    return (long long)*v;
}

// Splits at every dot, so a child whose name holds a dot cannot be reached by name, only by its
// `#` index. On success the first segment is `root` or `stage`, which resolve relies on without
// checking again.
bool splitPath(const std::string& s, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::stringstream ss(s);
    std::string seg;
    while (std::getline(ss, seg, '.')) out.push_back(seg);
    if (out.empty() || (out[0] != "root" && out[0] != "stage")) {
        error = "a path starts with root or stage: '" + s + "'";
        return false;
    }
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i].empty()) {
            error = "empty segment in '" + s + "'";
            return false;
        }
    return true;
}

// Where a command stands, as messages name it.
std::string location(int line, const std::string& source) {
    return "line " + std::to_string(line) + (source.empty() ? "" : " of " + source);
}

// Text is shown in quotes so that a message tells the text "1" from the number 1. Ten significant
// digits hide floating point noise: 0.1 + 0.2 prints as 0.3.
std::string show(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) {
        std::ostringstream o;
        o.precision(10);
        o << *d;
        return o.str();
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return "\"" + std::get<std::string>(v) + "\"";
}

// Built-in names are tried first and hide a dynamic property of the same name. Names that belong
// to clips, containers or text fields are skipped on other objects and fall through to the dynamic
// properties; numChildren is the exception and reads 0 on anything that is not a container. No
// value means the object has no such property, which callers treat as a failure or, in until, as
// not yet.
std::optional<Value> readProp(const DisplayObject& o, const std::string& prop) {
    auto* clip = dynamic_cast<const MovieClip*>(&o);
    auto* cont = dynamic_cast<const Container*>(&o);
    if (prop == "x") return o.x();
    if (prop == "y") return o.y();
    if (prop == "scaleX") return o.scaleX();
    if (prop == "scaleY") return o.scaleY();
    if (prop == "rotation") return o.rotation();
    if (prop == "alpha") return o.alpha();
    if (prop == "visible") return o.visible();
    if (prop == "width") return o.width();
    if (prop == "height") return o.height();
    if (prop == "name") return o.name();
    if (prop == "symbol") return o.symbolName();
    if (prop == "type") return std::string(o.typeName());
    if (prop == "mouseEnabled") return o.mouseEnabled();
    if (prop == "stageX" || prop == "stageY") {
        Point p = o.localToGlobal({0, 0});
        return prop == "stageX" ? p.x : p.y;
    }
    if (prop == "numChildren") return cont ? double(cont->numChildren()) : 0.0;
    if (cont && prop == "mouseChildren") return cont->mouseChildren();
    if (clip && prop == "currentFrame") return double(clip->currentFrame());
    if (clip && prop == "totalFrames") return double(clip->totalFrames());
    if (clip && prop == "currentLabel") return clip->currentLabel();
    if (clip && prop == "isPlaying") return clip->isPlaying();
    if (auto* t = dynamic_cast<const TextField*>(&o); t && prop == "text") return t->text();
    // A property that refers to an object reads as that object's name, and a null reference as
    // empty text, so both can be compared with a quoted value.
    if (auto* v = o.props().find(prop)) {
        if (auto* d = std::get_if<double>(v)) return *d;
        if (auto* b = std::get_if<bool>(v)) return *b;
        if (auto* s = std::get_if<std::string>(v)) return *s;
        if (auto* ob = std::get_if<std::shared_ptr<DisplayObject>>(v)) return std::string(*ob ? (*ob)->name() : "");
    }
    return std::nullopt;
}

// Values of different kinds are unequal, never an error: the number 5 against the text "5" passes
// only with `!=`.
bool compare(const Value& a, const std::string& op, const Value& b) {
    if (a.index() != b.index()) return op == "!=";
    if (auto* x = std::get_if<double>(&a)) {
        double y = std::get<double>(b);
        // Positions come out of floating point sums, so numbers within a millionth count as equal.
        // The strict orderings leave out that same margin: 2.0000004 against 2 passes `==`, `<=`
        // and `>=`, but not `>`.
        const double eps = 1e-6;
        if (op == "==") return std::abs(*x - y) <= eps;
        if (op == "!=") return std::abs(*x - y) > eps;
        if (op == "<") return *x < y - eps;
        if (op == "<=") return *x <= y + eps;
        if (op == ">") return *x > y + eps;
        if (op == ">=") return *x >= y - eps;
        return false;
    }
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    return false;
}

// Builds one node and recurses through the children, so the result nests as the display tree does.
// Every node has `props` and `children`, empty if need be, while the frame fields and `text`
// appear only on clips and text fields.
nlohmann::json dumpNode(const DisplayObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    j["symbol"] = o.symbolName();
    j["type"] = o.typeName();
    j["x"] = o.x();
    j["y"] = o.y();
    j["scaleX"] = o.scaleX();
    j["scaleY"] = o.scaleY();
    j["rotation"] = o.rotation();
    j["alpha"] = o.alpha();
    j["visible"] = o.visible();
    if (auto* clip = dynamic_cast<const MovieClip*>(&o)) {
        j["currentFrame"] = clip->currentFrame();
        j["totalFrames"] = clip->totalFrames();
        j["currentLabel"] = clip->currentLabel();
    }
    if (auto* t = dynamic_cast<const TextField*>(&o)) j["text"] = t->text();
    nlohmann::json props = nlohmann::json::object();
    // A property that refers to an object becomes a short text, its type and name in angle
    // brackets, and a null one becomes JSON null. Following the reference instead could lead back
    // up the tree and never end.
    for (auto& [k, v] : o.props().all()) {
        if (auto* d = std::get_if<double>(&v))
            props[k] = *d;
        else if (auto* b = std::get_if<bool>(&v))
            props[k] = *b;
        else if (auto* s = std::get_if<std::string>(&v))
            props[k] = *s;
        else if (auto* ob = std::get_if<std::shared_ptr<DisplayObject>>(&v))
            props[k] = *ob ? nlohmann::json("<" + std::string((*ob)->typeName()) + " " + (*ob)->name() + ">")
                           : nlohmann::json(nullptr);
    }
    j["props"] = props;
    Rect b = o.stageBounds();
    j["bounds"] = {b.x, b.y, b.width, b.height};
    nlohmann::json kids = nlohmann::json::array();
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) kids.push_back(dumpNode(*k));
    j["children"] = kids;
    return j;
}

}  // namespace

// The 1 is the indent: one space a level, each value on its own line, so two dumps can be compared
// with a line diff.
std::string dumpTree(const DisplayObject& obj) { return dumpNode(obj).dump(1); }

// The runtime and the output stream are held by reference and must outlive the runner; the root is
// shared, so the runner keeps it alive.
ScriptRunner::ScriptRunner(Runtime& rt, std::shared_ptr<DisplayObject> root, std::ostream& out)
    : rt_(rt), root_(std::move(root)), out_(out) {}

// Walks down from the stage or the script's root, one segment a step. `root.#2.door` takes the
// third child of root, as indexes start at 0, then that child's child named door. Null comes back
// when a step finds nothing or has to descend into something that is not a container. The path
// must come from splitPath, as its first segment is read unchecked.
std::shared_ptr<DisplayObject> ScriptRunner::resolve(const std::vector<std::string>& path) const {
    std::shared_ptr<DisplayObject> o = path[0] == "stage" ? rt_.stagePtr() : root_;
    for (size_t i = 1; i < path.size() && o; ++i) {
        auto* c = dynamic_cast<Container*>(o.get());
        if (!c) return nullptr;
        const std::string& seg = path[i];
        // A lone `#` is looked up as a name. With more behind it the segment has to be a count,
        // and `#x` finds nothing.
        if (seg.size() > 1 && seg[0] == '#') {
            auto idx = toCount(seg.substr(1));
            o = idx ? c->getChildAt(int(*idx)) : nullptr;
        } else {
            o = c->getChildByName(seg);
        }
    }
    return o;
}

std::string ScriptRunner::outPath(const std::string& file) const {
    std::filesystem::path p(file);
    return p.is_absolute() ? file : (std::filesystem::path(outDir_) / p).string();
}

// The hook runs after each step, not once at the end, so it sees every frame, including those that
// tap, drag, trace and until run from here.
void ScriptRunner::frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        rt_.step();
        if (frameHook_) frameHook_();
    }
}

namespace {
// The value below which `share` of the sorted samples lie (nearest rank).
double percentile(std::vector<double> v, double share) {
    // Sorts its own copy, so the caller can ask for several shares of the same samples.
    std::sort(v.begin(), v.end());
    // With 10 samples, a share of 0.5 gives rank 5, the fifth smallest, and 0.95 gives ceil(9.5) =
    // 10, the largest. There has to be at least one sample, or the clamp has no valid range; the
    // parser refuses a profile of fewer than one frame for that reason.
    size_t rank = size_t(std::ceil(share * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}
std::string millis(double ms) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(ms < 1 ? 2 : 1) << ms << " ms";
    return o.str();
}
}  // namespace

// Steps each frame once and adds its logic time to both drawing times, so the two series differ
// only in how the frame was drawn: 2 ms of logic with 1 ms kept and 6 ms full gives samples of 3
// and 8. Needs a profiler; execute checks for it before calling.
void ScriptRunner::profile(long long n) {
    using Clock = std::chrono::steady_clock;
    profiler_();  // the kept picture brought up to date first, as a running window has it
    std::vector<double> kept, full;
    for (long long i = 0; i < n; ++i) {
        auto start = Clock::now();
        rt_.step();
        double logic = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        RenderTimes t = profiler_();
        kept.push_back(logic + t.kept);
        full.push_back(logic + t.full);
        // Called after the samples are taken, so the hook's own cost stays out of the figures.
        if (frameHook_) frameHook_();
    }
    out_ << "profile " << n << " frames: median " << millis(percentile(kept, 0.5)) << ", p95 "
         << millis(percentile(kept, 0.95)) << "; full redraw median " << millis(percentile(full, 0.5)) << ", p95 "
         << millis(percentile(full, 0.95)) << "\n";
}

ScriptRunner::Result ScriptRunner::run(const std::string& scriptText) {
    std::vector<Command> commands;
    // The script itself has no name and depth 0: messages then give only its line, and its
    // includes are found from the script folder.
    if (Result parsed = parse(scriptText, "", 0, commands); parsed != Passed) return parsed;
    for (auto& c : commands) {
        Result r = execute(c);
        if (r != Passed) return r;
    }
    return Passed;
}

ScriptRunner::Result ScriptRunner::check(const std::string& scriptText) {
    std::vector<Command> commands;
    return parse(scriptText, "", 0, commands);
}

// Appends to a list shared with the including file, so an include inside a repeat block is
// repeated with it. Open repeats are local to each call, however, so a block has to end in the
// file that began it. On an error the list is left half filled, and callers drop it.
ScriptRunner::Result ScriptRunner::parse(const std::string& scriptText, const std::string& file, int depth,
                                         std::vector<Command>& commands) {
    std::istringstream in(scriptText);
    std::string line;
    int lineNo = 0;
    // Reads `lineNo` when called, so the message names the line being parsed at that moment.
    auto error = [&](const std::string& what) {
        out_ << location(lineNo, file) << ": " << what << "\n";
        return ScriptError;
    };
    // Open `repeat` blocks: where each one's commands start, its count and its line.
    struct Repeat {
        size_t first;
        long long times;
        int line;
    };
    std::vector<Repeat> repeats;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string err;
        auto t = tokenize(line, err);
        if (!err.empty()) return error(err);
        if (t.empty()) continue;
        if (t[0] == "include") {
            if (t.size() != 2) return error(t.size() < 2 ? "expected a file name" : "unexpected '" + t[2] + "'");
            if (scriptFolder_.empty()) return error("include needs the folder of a script file");
            // The script is depth 0, so a file at depth 8 is still read but may not include
            // another.
            if (depth >= kMaxIncludeDepth) return error("includes nested too deep");
            // Named from the folder of the file that includes it.
            std::string name = (std::filesystem::path(file).parent_path() / t[1]).lexically_normal().generic_string();
            // `name` is relative to the script folder: `a/b.txt` including `../c.txt` gives
            // `c.txt`. It is passed on as the included file's own name, from which its includes
            // and messages are worked out in turn.
            std::ifstream included(std::filesystem::path(scriptFolder_) / name);
            if (!included) return error("cannot read " + name);
            std::stringstream text;
            text << included.rdbuf();
            if (Result r = parse(text.str(), name, depth + 1, commands); r != Passed) return r;
            continue;
        }
        if (t[0] == "repeat" || t[0] == "end") {
            if (t[0] == "end") {
                if (t.size() > 1) return error("unexpected '" + t[1] + "'");
                if (repeats.empty()) return error("end without repeat");
                // Copied before pop_back destroys the entry. The last one opened closes first, so
                // an inner block is already spelled out when the outer one is multiplied.
                Repeat r = repeats.back();
                repeats.pop_back();
                size_t block = commands.size() - r.first;
                // Asks whether first + block * times goes over the limit before anything is
                // copied. With 10 commands before a block of 3 and a count of 4, 12 is tested
                // against 99,990 and the list ends at 22. The subtraction cannot wrap, because the
                // list never grows past the limit.
                if (block * size_t(r.times) > kMaxCommands - r.first)
                    return error("the repeats make the script too long");
                // The block already stands in the list once, so only times - 1 copies are added.
                // They are read by index because growing the vector invalidates iterators.
                for (long long n = 1; n < r.times; ++n)
                    for (size_t i = 0; i < block; ++i) commands.push_back(commands[r.first + i]);
                // A count of 0 removes the block, though its commands were still parsed and an
                // error in one of them still counts.
                if (r.times == 0) commands.resize(r.first);
                continue;
            }
            auto times = t.size() > 1 ? toCount(t[1]) : std::nullopt;
            if (!times) return error("expected a repeat count");
            if (t.size() > 2) return error("unexpected '" + t[2] + "'");
            repeats.push_back({commands.size(), *times, lineNo});
            continue;
        }
        Command c;
        c.line = lineNo;
        c.source = file;
        c.op = t[0];
        // The next unread token. The helpers below move it past what they take, and a token left
        // over at the end is an error.
        size_t at = 1;
        auto point = [&](PointSpec& p) -> bool {
            if (at >= t.size()) {
                err = "expected a point (X Y, @PATH or @PATH:center)";
                return false;
            }
            if (t[at][0] == '@') {
                std::string s = t[at++].substr(1);
                p.object = true;
                // The suffix is 7 characters and some path has to stand before it:
                // `root.door:center` becomes `root.door` with `center` set.
                if (s.size() > 7 && s.compare(s.size() - 7, 7, ":center") == 0) {
                    p.center = true;
                    s.resize(s.size() - 7);
                }
                return splitPath(s, p.path, err);
            }
            auto x = at < t.size() ? toNumber(t[at]) : std::nullopt;
            auto y = at + 1 < t.size() ? toNumber(t[at + 1]) : std::nullopt;
            if (!x || !y) {
                err = "expected a point (X Y, @PATH or @PATH:center)";
                return false;
            }
            p.x = *x;
            p.y = *y;
            at += 2;
            return true;
        };
        auto count = [&](long long& n, const char* what) -> bool {
            auto v = at < t.size() ? toCount(t[at]) : std::nullopt;
            if (!v) {
                err = std::string("expected ") + what;
                return false;
            }
            n = *v;
            ++at;
            return true;
        };
        auto pathProp = [&]() -> bool {
            if (at >= t.size()) {
                err = "expected PATH.PROP";
                return false;
            }
            std::string s = t[at++];
            // The last dot parts the property from the path: `root.door.x` is property x of
            // root.door. `root` alone has no property and is refused.
            size_t dot = s.rfind('.');
            if (dot == std::string::npos || dot + 1 == s.size()) {
                err = "expected PATH.PROP, got '" + s + "'";
                return false;
            }
            c.prop = s.substr(dot + 1);
            return splitPath(s.substr(0, dot), c.path, err);
        };
        bool ok = true;
        // Refers into `c`, so it must not be used once `c` has been moved into the list.
        const std::string& op = c.op;
        if (op == "frames" || op == "ms")
            ok = count(c.n, op == "frames" ? "a frame count" : "milliseconds");
        else if (op == "profile") {
            ok = count(c.n, "a frame count");
            if (ok && c.n < 1) {
                ok = false;
                err = "profile needs at least one frame";
            }
        } else if (op == "press" || op == "move" || op == "release" || op == "tap")
            ok = point(c.p);
        else if (op == "drag")
            ok = point(c.p) && point(c.q) && count(c.n, "a number of moves");
        else if (op == "trace") {
            ok = at < t.size() && splitPath(t[at++], c.path, err);
            if (ok) ok = count(c.n, "the index of the first child");
            // Each step of a trace also needs the child before it, to know which side it comes
            // from, so child 0 cannot be the first.
            if (ok && c.n < 1) {
                ok = false;
                err = "trace starts from child 1 or later";
            }
            if (ok && at < t.size()) ok = count(c.last, "the index of the last child");
        } else if (op == "dump" || op == "shot") {
            if (at < t.size())
                c.file = t[at++];
            else {
                ok = false;
                err = "expected a file name";
            }
        } else if (op == "expect" || op == "until") {
            ok = pathProp();
            if (ok) {
                static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
                if (at >= t.size() || std::find(std::begin(ops), std::end(ops), t[at]) == std::end(ops)) {
                    ok = false;
                    err = "expected one of == != < <= > >=";
                } else {
                    c.cmp = t[at++];
                }
            }
            if (ok) {
                if (at >= t.size()) {
                    ok = false;
                    err = "expected a value";
                } else {
                    // Quotes force text: "5" is text, a bare 5 a number and a bare true a boolean.
                    // Any other bare word is text too, so one-word names need no quotes.
                    const std::string& v = t[at++];
                    if (v.size() >= 2 && v.front() == '"')
                        c.value = v.substr(1, v.size() - 2);
                    else if (v == "true" || v == "false")
                        c.value = (v == "true");
                    else if (auto d = toNumber(v))
                        c.value = *d;
                    else
                        c.value = v;
                    if (std::holds_alternative<std::string>(c.value) && c.cmp != "==" && c.cmp != "!=") {
                        ok = false;
                        err = "text compares only with == and !=";
                    }
                }
            }
            // The limit until uses when the script gives none; expect does not read it.
            c.n = 3000;
            if (ok && op == "until" && at < t.size()) ok = count(c.n, "a frame limit");
        } else if (op == "print")
            ok = pathProp();
        else if (op == "resize") {
            long long w = 0, h = 0;
            ok = count(w, "a width") && count(h, "a height");
            if (ok && (w < 1 || h < 1 || w > 16384 || h > 16384)) {
                ok = false;
                err = "stage size out of range";
            }
            // The casts fit even when the range check has failed, as count stops at 1e9; the
            // command is then dropped just below.
            c.w = int(w);
            c.h = int(h);
        } else if (op == "deactivate" || op == "activate") {
        } else {
            return error("unknown command '" + op + "'");
        }
        if (!ok) return error(err);
        if (at < t.size()) return error("unexpected '" + t[at] + "'");
        if (commands.size() >= kMaxCommands) return error("the script is too long");
        commands.push_back(std::move(c));
    }
    if (!repeats.empty()) {
        // Points the message at the innermost open repeat instead of the end of the file.
        lineNo = repeats.back().line;
        return error("repeat without end");
    }
    return Passed;
}

ScriptRunner::Result ScriptRunner::execute(const Command& c) {
    auto fail = [&](const std::string& what) {
        out_ << location(c.line, c.source) << ": " << what << "\n";
        return Failed;
    };
    // Turns a point into stage coordinates and fails only when its path finds nothing. The centre
    // is the middle of the stage bounds, so bounds at x 100 with width 40 give 120; without
    // `:center` it is the object's own origin, which may lie elsewhere.
    auto at = [&](const PointSpec& p, Point& out) -> bool {
        if (!p.object) {
            out = {p.x, p.y};
            return true;
        }
        auto o = resolve(p.path);
        if (!o) return false;
        if (p.center) {
            Rect b = o->stageBounds();
            out = {b.x + b.width / 2, b.y + b.height / 2};
        } else {
            out = o->localToGlobal({0, 0});
        }
        return true;
    };
    auto pathText = [](const std::vector<std::string>& p) {
        std::string s;
        for (auto& seg : p) s += (s.empty() ? "" : ".") + seg;
        return s;
    };
    // Drained here instead of waiting for the next step, so an expect right after a press already
    // sees what it did, with no frame in between.
    auto pointer = [&](const char* type, Point p) {
        rt_.postPointer(type, p.x, p.y);
        rt_.events().drain();
    };
    // `ms` rounds up to whole frames: at 25 frames a second, 100 ms is 2.5 frames and runs 3. The
    // small subtraction keeps an exact multiple, such as 120 ms, from gaining a frame through
    // rounding.
    const std::string& op = c.op;
    if (op == "frames")
        frames(c.n);
    else if (op == "ms")
        frames((long long)std::ceil(c.n / rt_.frameMs() - 1e-9));
    else if (op == "press" || op == "move" || op == "release" || op == "tap" || op == "drag") {
        Point p;
        if (!at(c.p, p)) return fail("no object at " + pathText(c.p.path));
        if (op == "press")
            pointer(PointerEvent::DOWN, p);
        else if (op == "move")
            pointer(PointerEvent::MOVE, p);
        else if (op == "release")
            pointer(PointerEvent::UP, p);
        else if (op == "tap") {
            pointer(PointerEvent::DOWN, p);
            // Lets the game run a frame with the pointer down. The release goes to the same point,
            // even if the object moves in that frame.
            frames(1);
            pointer(PointerEvent::UP, p);
        } else {
            // Found before the press, so a missing target fails without leaving the pointer down.
            // The drag heads for where the target stood at the start.
            Point q;
            if (!at(c.q, q)) return fail("no object at " + pathText(c.q.path));
            pointer(PointerEvent::DOWN, p);
            for (long long i = 1; i <= c.n; ++i) {
                frames(1);
                // With 4 moves this runs 0.25, 0.5, 0.75, 1, so the last move lands exactly on q.
                // With 0 moves the release follows the press at once, at q.
                double f = double(i) / double(c.n);
                pointer(PointerEvent::MOVE, {p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f});
            }
            pointer(PointerEvent::UP, q);
        }
    } else if (op == "trace") {
        // The cast gives null both for a missing object and for one that is not a container.
        auto o = std::dynamic_pointer_cast<Container>(resolve(c.path));
        if (!o) return fail("no container at " + pathText(c.path));
        // A last index past the end is cut back to the last child. In an empty container the end
        // is -1, so nothing moves and the command passes.
        long long end = c.last < 0 ? o->numChildren() - 1 : std::min<long long>(c.last, o->numChildren() - 1);
        for (long long i = c.n; i <= end; ++i) {
            // Both positions are read again on each round, since the frame just run may have moved
            // the children.
            Point from = o->getChildAt(int(i - 1))->localToGlobal({0, 0});
            Point to = o->getChildAt(int(i))->localToGlobal({0, 0});
            double d = std::hypot(to.x - from.x, to.y - from.y);
            // Stops one unit short of the child, on the side of the one before it: from (0, 0) to
            // (10, 0) the pointer goes to (9, 0). Children no more than a unit apart are aimed at
            // directly, which also avoids dividing by zero.
            if (d > 1) to = {to.x - (to.x - from.x) / d, to.y - (to.y - from.y) / d};
            pointer(PointerEvent::MOVE, to);
            frames(1);
        }
    } else if (op == "dump") {
        std::ofstream f(outPath(c.file));
        if (!f) return fail("cannot write " + outPath(c.file));
        // Writes the tree under the script's root, not the whole stage.
        f << dumpTree(*root_) << "\n";
    } else if (op == "profile") {
        if (!profiler_) return fail("profile needs the renderer, which this runner was built without");
        profile(c.n);
    } else if (op == "shot") {
        if (!screenshot_) return fail("screenshots need the renderer, which this runner was built without");
        std::string err;
        if (!screenshot_(outPath(c.file), err)) return fail(err);
    } else if (op == "expect" || op == "print") {
        auto o = resolve(c.path);
        if (!o) return fail("no object at " + pathText(c.path));
        auto v = readProp(*o, c.prop);
        // Applies to print as well: a missing object or property fails the run instead of printing
        // nothing.
        if (!v) return fail(pathText(c.path) + " has no property '" + c.prop + "'");
        if (op == "print") {
            out_ << location(c.line, c.source) << ": " << pathText(c.path) << "." << c.prop << " = " << show(*v)
                 << "\n";
        } else if (!compare(*v, c.cmp, c.value)) {
            return fail("expected " + pathText(c.path) + "." + c.prop + " " + c.cmp + " " + show(c.value) +
                        ", actual " + show(*v));
        }
    } else if (op == "until") {
        // Checks before stepping, so a condition that already holds costs no frame, and a limit of
        // n allows n frames and n + 1 checks. The path is looked up each time, because the object
        // may appear or be replaced along the way; until it exists, it counts as not yet met.
        for (long long i = 0;; ++i) {
            auto o = resolve(c.path);
            auto v = o ? readProp(*o, c.prop) : std::nullopt;
            if (v && compare(*v, c.cmp, c.value)) break;
            if (i >= c.n)
                return fail("after " + std::to_string(c.n) + " frames, expected " + pathText(c.path) + "." + c.prop +
                            " " + c.cmp + " " + show(c.value) + ", actual " +
                            (v ? show(*v) : std::string("(no such object or property)")));
            frames(1);
        }
    } else if (op == "deactivate" || op == "activate") {
        rt_.postActivate(op == "activate");
        rt_.events().drain();
    } else if (op == "resize") {
        rt_.postResize(c.w, c.h);
        rt_.events().drain();
    }
    return Passed;
}

}  // namespace cz
