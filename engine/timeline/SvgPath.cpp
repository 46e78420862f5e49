/*
 * Reads path data from left to right and appends path commands for each argument list, with
 * coordinates made absolute on the way. One parser object serves one call: its read position moves
 * forward as letters, numbers and flags are consumed. The pen, the start of the subpath and the
 * last control point carry over between commands, because relative, smooth and closing commands
 * depend on them. The first fault writes the message and passes false up through the callers,
 * which ends the reading. Arcs are handed to appendSvgArc; the other commands are built here.
 */
#include "SvgPath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SvgArc.h"

namespace cz {

namespace {

using Op = PathCommand::Op;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The zero test is needed because strchr also finds the string's own terminator, and peek() gives
// 0 at the end of the data.
bool isCommand(char c) { return c != 0 && std::strchr("MmZzLlHhVvCcSsQqTtAa", c) != nullptr; }
bool startsNumber(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Looks at just the points the operation uses: three for a cubic, two for a quad, one for a move
// or line, none for a close.
bool finite(const PathCommand& c) {
    const int points = c.op == Op::Close ? 0 : c.op == Op::Cubic ? 3 : c.op == Op::Quad ? 2 : 1;
    for (int i = 0; i < points; ++i)
        if (!std::isfinite(c.p[i].x) || !std::isfinite(c.p[i].y)) return false;
    return true;
}

class Parser {
public:
    Parser(const std::string& d, std::vector<PathCommand>& out, std::string& error) : d_(d), out_(out), error_(error) {}

    bool run() {
        space();
        // Empty or all-blank data is accepted as a path with no commands.
        if (end()) return true;
        if (upper(peek()) != 'M') return fail(i_, "path data must start with M, found " + found(i_));
        // A successful command() has consumed at least its letter, so this loop ends.
        while (!end())
            if (!command()) return false;
        return true;
    }

private:
    bool end() const { return i_ >= d_.size(); }
    char peek() const { return end() ? 0 : d_[i_]; }
    void space() {
        while (!end() && isSpace(d_[i_])) ++i_;
    }

    bool fail(size_t at, const std::string& what) {
        error_ = what + " at character " + std::to_string(at);
        return false;
    }

    // What stands at `at`, for a message: the word there, or the character.
    std::string found(size_t at) const {
        if (at >= d_.size()) return "the end";
        size_t e = at;
        auto wordy = [&](char c) {
            return isLetter(c) || isDigit(c) || c == '.' || (e == at && (c == '-' || c == '+'));
        };
        while (e < d_.size() && e - at < 16 && wordy(d_[e])) ++e;
        if (e > at) return "'" + d_.substr(at, e - at) + "'";
        unsigned char c = (unsigned char)d_[at];
        if (c > ' ' && c < 127) return std::string("'") + char(c) + "'";
        char hex[16];
        std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
        return hex;
    }

    // The optional comma-and-space between two arguments.
    void separator() {
        space();
        // At most one comma is taken. A second one stays in place for number() or flag() to
        // refuse, so `1,,2` fails at its second comma.
        comma_ = std::string::npos;
        if (peek() == ',') {
            comma_ = i_++;
            space();
        }
    }

    // A decimal number: sign? (digits ("." digits?)? | "." digits) (e sign? digits)?
    bool number(double& v) {
        const size_t at = i_;
        if (peek() == ',') return fail(i_, "unexpected ','");
        // The span is measured with `e` first, and i_ moves only on success. A second dot ends the
        // number, so `1.5.5` reads as 1.5 and then .5.
        size_t e = i_;
        if (e < d_.size() && (d_[e] == '+' || d_[e] == '-')) ++e;
        size_t digits = 0;
        while (e < d_.size() && isDigit(d_[e])) ++e, ++digits;
        if (e < d_.size() && d_[e] == '.') {
            ++e;
            while (e < d_.size() && isDigit(d_[e])) ++e, ++digits;
        }
        // An exponent counts only with a digit behind it. In `1e` the span stops before the e, a
        // letter that is no command, so runsOn refuses it; in `1L` the L is a command and simply
        // ends the number.
        if (digits > 0 && e < d_.size() && (d_[e] == 'e' || d_[e] == 'E')) {
            size_t x = e + 1;
            if (x < d_.size() && (d_[x] == '+' || d_[x] == '-')) ++x;
            if (x < d_.size() && isDigit(d_[x])) {
                while (x < d_.size() && isDigit(d_[x])) ++x;
                e = x;
            }
        }
        // A number runs into a letter only when it is not decimal (0x1F, inf, 1e).
        const bool runsOn = e < d_.size() && isLetter(d_[e]) && !isCommand(d_[e]);
        if (digits == 0 || runsOn) {
            // For `L 5,Z` the message points at the comma rather than at the Z.
            const bool commaBeforeNothing = digits == 0 && comma_ != std::string::npos && (end() || isCommand(peek()));
            if (commaBeforeNothing) return fail(comma_, "unexpected ','");
            return fail(at, "expected a number, found " + found(at));
        }
        // strtod alone would also take hex, inf and nan; it only sees the checked span.
        const std::string text = d_.substr(at, e - at);
        v = std::strtod(text.c_str(), nullptr);
        // strtod gives infinity for a number too large for a double, such as 1e999.
        if (!std::isfinite(v)) return fail(at, "number out of range");
        i_ = e;
        return true;
    }

    // Takes exactly one character, so a flag may touch what follows it: in `A5 5 0 0110 0` the
    // flags are 0 and 1, and the end point is 10 0.
    bool flag(bool& f) {
        separator();
        char c = peek();
        if (c == ',') return fail(i_, "unexpected ','");
        if (c != '0' && c != '1') return fail(i_, "expected a flag (0 or 1), found " + found(i_));
        f = c == '1';
        ++i_;
        return true;
    }

    // Numbers after the first of a command's argument list may follow a separator.
    bool numbers(double* v, int n) {
        for (int k = 0; k < n; ++k) {
            if (k > 0) separator();
            if (!number(v[k])) return false;
        }
        return true;
    }

    Point absolute(bool rel, double x, double y) const { return rel ? Point{pen_.x + x, pen_.y + y} : Point{x, y}; }
    // The last control point mirrored through the pen: pen (10, 0) and control point (5, 10) give
    // (15, -10). It has to be read before a curve updates ctrl_ and pen_.
    Point reflected() const { return {2 * pen_.x - ctrl_.x, 2 * pen_.y - ctrl_.y}; }

    // One argument list of command `c` (already past its letter or the list before).
    bool arguments(char c) {
        const bool rel = c >= 'a';
        const char up = upper(c);
        double v[7];
        const size_t at = i_;
        // Commands from this index on belong to the current list; an arc may add none, one or
        // several.
        const size_t before = out_.size();
        switch (up) {
            case 'M':
            case 'L': {
                if (!numbers(v, 2)) return false;
                pen_ = absolute(rel, v[0], v[1]);
                out_.push_back({up == 'M' ? Op::Move : Op::Line, {pen_}});
                if (up == 'M') start_ = pen_;
                break;
            }
            case 'H':
            case 'V': {
                if (!numbers(v, 1)) return false;
                if (up == 'H')
                    pen_.x = rel ? pen_.x + v[0] : v[0];
                else
                    pen_.y = rel ? pen_.y + v[0] : v[0];
                out_.push_back({Op::Line, {pen_}});
                break;
            }
            case 'C':
            case 'S': {
                const int n = up == 'C' ? 6 : 4;
                if (!numbers(v, n)) return false;
                // The mirrored point is used only straight after another cubic; otherwise S takes
                // the pen as its first control point. All three points are worked out before pen_
                // moves, since relative ones are measured from the pen at the start of the list.
                Point a = up == 'C' ? absolute(rel, v[0], v[1]) : (prev_ == 'C' || prev_ == 'S') ? reflected() : pen_;
                Point b = absolute(rel, v[n - 4], v[n - 3]), e = absolute(rel, v[n - 2], v[n - 1]);
                out_.push_back({Op::Cubic, {a, b, e}});
                ctrl_ = b;
                pen_ = e;
                break;
            }
            case 'Q':
            case 'T': {
                const int n = up == 'Q' ? 4 : 2;
                if (!numbers(v, n)) return false;
                Point a = up == 'Q' ? absolute(rel, v[0], v[1]) : (prev_ == 'Q' || prev_ == 'T') ? reflected() : pen_;
                Point e = absolute(rel, v[n - 2], v[n - 1]);
                out_.push_back({Op::Quad, {a, e}});
                // For T this is the point just derived, so a run of T commands keeps reflecting
                // from one curve to the next.
                ctrl_ = a;
                pen_ = e;
                break;
            }
            case 'A': {
                SvgArc arc;
                if (!numbers(v, 3)) return false;
                if (!flag(arc.largeArc) || !flag(arc.sweep)) return false;
                // numbers() skips no separator before its first value, so the one after the flags
                // is taken here.
                separator();
                if (!numbers(v + 3, 2)) return false;
                arc.from = pen_;
                arc.to = absolute(rel, v[3], v[4]);
                arc.rx = v[0];
                arc.ry = v[1];
                arc.rotation = v[2];
                appendSvgArc(arc, out_);
                pen_ = arc.to;
                break;
            }
        }
        // Set after the switch, because S and T ask what came before this list. When a list
        // repeats, that is the same letter, so a second S list reflects the first.
        prev_ = up;
        // Every number read is finite, but sums, reflections and arcs can still overflow: a
        // relative 1e308 from a pen at 1e308 gives infinity. The position reported is the start of
        // the argument list.
        for (size_t k = before; k < out_.size(); ++k)
            if (!finite(out_[k])) return fail(at, "coordinate out of range");
        return true;
    }

    // A command letter and its argument lists.
    bool command() {
        const size_t at = i_;
        char c = peek();
        if (c == ',') return fail(at, "unexpected ','");
        if (!isLetter(c)) return fail(at, "expected a command, found " + found(at));
        if (!isCommand(c)) return fail(at, std::string("unsupported command '") + c + "'");
        ++i_;
        if (upper(c) == 'Z') {
            out_.push_back({Op::Close, {}});
            // The pen returns to the point of the last move. start_ is kept, so commands that
            // follow Z without a new M go on from there.
            pen_ = start_;
            prev_ = 'Z';
            space();
            return true;
        }
        // Only blanks are skipped after the letter; a comma here is left for number() to refuse.
        space();
        comma_ = std::string::npos;
        for (;;) {
            if (!arguments(c)) return false;
            if (c == 'M') c = 'L';  // pairs after a move are lines
            if (c == 'm') c = 'l';
            separator();
            // Another list of the same command may follow without its letter: `M 0 0 10 0 10 10`
            // gives a move and two lines. If no number starts here, a comma just taken has nothing
            // to separate and is refused.
            if (startsNumber(peek())) continue;
            if (comma_ != std::string::npos) return fail(comma_, "unexpected ','");
            return true;
        }
    }

    const std::string& d_;
    std::vector<PathCommand>& out_;
    std::string& error_;
    size_t i_ = 0;
    size_t comma_ = std::string::npos;  // the last separator's comma, blamed when nothing follows it
    Point pen_, start_, ctrl_;
    char prev_ = 0;  // the last command, upper case, for the reflections of S and T
};

}  // namespace

// Appends to `out` without clearing it. On false the commands read before the fault are still in
// it, so a caller has to discard them; `error` is written only on failure.
bool parseSvgPath(const std::string& d, std::vector<PathCommand>& out, std::string& error) {
    return Parser(d, out, error).run();
}

}  // namespace cz
